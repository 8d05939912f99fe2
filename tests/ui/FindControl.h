// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace tolvek::test {

// The control of that kind with that object name among the window's children, found as a
// user's script finds it. Throws when there is none, so that the test fails there instead of
// crashing.
template <typename Control = QWidget>
Control* Find(const QObject& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromUtf8(name));
  if (control == nullptr) {
    throw std::runtime_error("no " + std::string(Control::staticMetaObject.className()) + " named " + name);
  }
  return control;
}

}  // namespace tolvek::test
