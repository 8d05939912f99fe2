// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/RewriteManifest.h"

#include <charconv>
#include <fstream>

namespace tolvek::ini {
namespace {

// Turns a manifest into text and back, and reads the kernel's boot id. ManifestText and
// ParseManifest must keep the same fields in the same order, because each field is taken by name
// off the front of the text. The path stands last, behind its length, as a line end inside it
// would break the fields after it.
constexpr std::string_view kFirstLine = "tolvek rewrite in place 1\n";

// Takes "name value\n" off the front of text.
std::optional<std::string_view> Field(std::string_view& text, std::string_view name) {
  // The space must follow at once, so a longer name that begins with this one does not match.
  if (!text.starts_with(name) || text.size() <= name.size() || text[name.size()] != ' ') return std::nullopt;
  text.remove_prefix(name.size() + 1);
  const auto end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view value = text.substr(0, end);
  text.remove_prefix(end + 1);
  return value;
}

template <class Number>
bool NumberField(std::string_view& text, std::string_view name, Number& number, int base = 10) {
  const auto value = Field(text, name);
  if (!value || value->empty()) return false;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number, base);
  // The whole value must be a number that fits: "12x" stops at the x and fails, as does an
  // overflow.
  return error == std::errc() && end == value->data() + value->size();
}

}  // namespace

std::string ManifestText(const RewriteManifest& m) {
  // Sixteen hex digits hold 64 bits; the last byte stays zero to end the string, which to_chars
  // does not do.
  char hash[17] = {};
  std::to_chars(hash, hash + 16, m.newHash, 16);
  return std::string(kFirstLine) + "device " + std::to_string(m.device) + "\ninode " + std::to_string(m.inode) +
         "\nold-size " + std::to_string(m.oldSize) + "\nbackup-from " + std::to_string(m.backupFrom) + "\nnew-size " +
         std::to_string(m.newSize) + "\nnew-hash " + hash + "\nwriter-boot " + m.writerBoot + "\nwriter-pid " +
         std::to_string(m.writerPid) + "\npath-length " + std::to_string(m.path.size()) + "\npath " + m.path + "\n";
}

std::optional<RewriteManifest> ParseManifest(std::string_view text) {
  if (!text.starts_with(kFirstLine)) return std::nullopt;
  text.remove_prefix(kFirstLine.size());
  RewriteManifest m;
  // A backupFrom beyond oldSize is refused because Recover subtracts the two as unsigned numbers.
  if (!NumberField(text, "device", m.device) || !NumberField(text, "inode", m.inode) ||
      !NumberField(text, "old-size", m.oldSize) || !NumberField(text, "backup-from", m.backupFrom) ||
      m.backupFrom > m.oldSize || !NumberField(text, "new-size", m.newSize) ||
      !NumberField(text, "new-hash", m.newHash, 16)) {
    return std::nullopt;
  }
  const auto boot = Field(text, "writer-boot");
  if (!boot || !NumberField(text, "writer-pid", m.writerPid)) return std::nullopt;
  m.writerBoot = *boot;
  // The path is the rest, of the length given: it may hold any byte but NUL, a line end among them.
  std::size_t length = 0;
  if (!NumberField(text, "path-length", length)) return std::nullopt;
  // Five bytes for "path ", the path and the line end: a length of 3 needs exactly 9 bytes left.
  if (!text.starts_with("path ") || text.size() != 5 + length + 1 || !text.ends_with('\n')) return std::nullopt;
  m.path = text.substr(5, length);
  return m;
}

std::string ThisBoot() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string boot;
  std::getline(in, boot);
  return boot;
}

}  // namespace tolvek::ini
