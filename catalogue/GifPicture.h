#pragma once
#include <QSize>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvek {

// A GIF that could not be read: "Unknown GIF version", "No GIF Data to write", or the decoder's
// own message.
class GifError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The picture object behind the thing picture and the gallery tiles. It keeps the bytes it was
// loaded from and hands exactly those back, which is lossless.
class GifPicture {
 public:
  // Replaces the picture. No bytes give an empty picture. Bytes that do not begin with "GIF" and
  // "87a" or "89a" (letters in either case) raise "Unknown GIF version" and leave it empty;
  // damaged data raises the decoder's error and keeps the frames decoded before it.
  void LoadFromStream(std::string_view bytes);
  // Reads the file and loads it as LoadFromStream; an unreadable file raises an error naming it.
  void LoadFromFile(const std::string& fileName);
  // The bytes to store; "No GIF Data to write" when the picture has no frame.
  std::string SaveToStream() const;
  void Clear();

  int FrameCount() const;
  bool IsEmpty() const { return FrameCount() == 0; }
  // The logical screen size of the GIF header; empty for an empty picture.
  QSize ScreenSize() const;
  // The bytes it was loaded from, also when they did not decode completely.
  const std::string& Bytes() const;
  // True when every frame up to the trailer decoded.
  bool IsComplete() const;

 private:
  std::string bytes_;
  int frames_ = 0;
  QSize screen_;
  bool complete_ = true;
};

}  // namespace tolvek
