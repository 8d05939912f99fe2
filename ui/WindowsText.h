// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QValidator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvek {

// A text of the window that Windows-1251 cannot hold, so it cannot go into a things file.
class WindowsTextError : public std::runtime_error {
 public:
  explicit WindowsTextError(char32_t character);
  // The first character of the text that Windows-1251 lacks.
  char32_t Character() const { return character_; }

 private:
  char32_t character_;
};

// The window's texts and the things file's bytes: every byte has a character, so a text read
// from a file goes back byte for byte.
QString FromWindows1251(std::string_view bytes);
// Throws WindowsTextError naming the first character that Windows-1251 lacks.
std::string ToWindows1251(const QString& text);
// Whether every character of the text has a Windows-1251 byte.
bool FitsWindows1251(const QString& text);

// Refuses any input that holds a character Windows-1251 lacks, so nothing typed or pasted into
// an editor is silently replaced when the thing is stored.
class Windows1251Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace tolvek
