// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of one section as they stood at one moment, kept without copying them where that can
// be done.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace tolvek::ini {

// A section's text, byte for byte, as IniFile::SectionText gives it. A section that is still as
// the file was read shares the bytes read (which stay in memory as long as this does); any other
// holds a copy of its own. Copying one copies no bytes.
class SectionBytes {
 public:
  SectionBytes() = default;
  // Not explicit: any text can stand for a section's bytes, as the store's callers hand them.
  SectionBytes(std::string text)
      : owner_(std::make_shared<const std::string>(std::move(text))),
        view_(*static_cast<const std::string*>(owner_.get())) {}
  // Bytes that owner keeps alive.
  SectionBytes(std::shared_ptr<const void> owner, std::string_view view) : owner_(std::move(owner)), view_(view) {}

  std::string_view View() const { return view_; }
  std::string Text() const { return std::string(view_); }

  friend bool operator==(const SectionBytes& a, const SectionBytes& b) { return a.view_ == b.view_; }
  friend bool operator==(const SectionBytes& a, std::string_view b) { return a.view_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const SectionBytes& bytes) { return out << bytes.view_; }

 private:
  std::shared_ptr<const void> owner_;
  std::string_view view_;
};

}  // namespace tolvek::ini
