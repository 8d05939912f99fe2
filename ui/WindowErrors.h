// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The errors the window raises itself; ui/ErrorTexts words them.
#include <QFileDevice>
#include <QString>
#include <stdexcept>
#include <string>

namespace tolvek {

// An item index outside a list: "List index out of bounds (-1)".
class ListIndexError : public std::runtime_error {
 public:
  explicit ListIndexError(int index)
      : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")"), index_(index) {}
  int Index() const { return index_; }

 private:
  int index_;
};

// A file of the user's choosing besides the things file (a picture saved as, a table exported or
// imported) that could not be written or read, with what Qt's file object told of why.
class UserFileError : public std::runtime_error {
 public:
  enum class Direction { Read, Write };
  UserFileError(const QString& fileName, Direction direction, QFileDevice::FileError error)
      : std::runtime_error((direction == Direction::Write ? "Unable to write to " : "Unable to read ") +
                           fileName.toStdString()),
        fileName_(fileName),
        direction_(direction),
        error_(error) {}
  const QString& FileName() const { return fileName_; }
  Direction GetDirection() const { return direction_; }
  QFileDevice::FileError Error() const { return error_; }

 private:
  QString fileName_;
  Direction direction_;
  QFileDevice::FileError error_;
};

// An error the window has worded itself, for an error box.
class WindowError : public std::runtime_error {
 public:
  explicit WindowError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

}  // namespace tolvek
