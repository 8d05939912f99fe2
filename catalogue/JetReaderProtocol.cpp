// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/JetReaderProtocol.h"

#include "catalogue/CatalogueEngine.h"
#include "catalogue/CatalogueFailure.h"

namespace tolvek::jetreader {
namespace {

// Turns catalogue rows and errors into one run of bytes and back again. An answer opens with a
// kind byte, kRows or kError; after it come fixed-width numbers, low byte first, and texts as an
// eight-byte length and their bytes. Nothing in the bytes names a field, so each Decode function
// must read in exactly the order its Encode partner writes. Reader checks lengths against the
// bytes left before taking them, and its constructor throws the error of an error answer, so the
// decoders go on only with rows.
class Writer {
 public:
  explicit Writer(char kind = kRows) { out_.push_back(kind); }
  void Int8(std::uint8_t value) { Unsigned(value, 1); }
  void Int32(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
  void Count(std::size_t count) { Unsigned(count, 8); }
  void Bytes(std::string_view bytes) {
    Count(bytes.size());
    out_.append(bytes);
  }
  void Flag(bool value) { out_.push_back(value ? '\1' : '\0'); }
  // Writes a flag and then the value only when there is one. An absent text is a single 0 byte,
  // while an empty text is a 1 followed by eight zero bytes, so the two stay distinct.
  template <class T, class Put>
  void Optional(const std::optional<T>& value, Put put) {
    Flag(value.has_value());
    if (value) put(*value);
  }
  // Moves the bytes out, so it is the last call on a Writer.
  std::string Take() { return std::move(out_); }

 private:
  void Unsigned(std::uint64_t value, int bytes) {
    // Int32(258) becomes the bytes 02 01 00 00, and -1 becomes four FF bytes.
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  std::string out_;
};

class Reader {
 public:
  // Keeps a view of the answer and a reference to the file name, so both must outlive the Reader.
  Reader(std::string_view answer, const std::string& fileName) : in_(answer), fileName_(fileName) {
    if (in_.empty()) throw Broken("no answer");
    const char kind = in_.front();
    in_.remove_prefix(1);
    if (kind == kError) throw ErrorOfAnswer();
    if (kind != kRows) throw Broken("an answer of an unknown kind");
  }
  std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }
  // A count of items that take at least minimumItemBytes each, so a broken count cannot make the
  // caller reserve more than the answer could hold.
  std::size_t Count(std::size_t minimumItemBytes) {
    const std::uint64_t count = Unsigned(8);
    // Dividing avoids the overflow that multiplying a huge count could bring. With 24 bytes left
    // and 12 per item, a count of 2 passes and 3 is refused.
    if (count > in_.size() / minimumItemBytes) throw Broken("a count larger than the answer");
    return static_cast<std::size_t>(count);
  }
  std::string Bytes() {
    const std::uint64_t size = Unsigned(8);
    // Compared while still 64 bits wide, before the cast to size_t, so that a huge length cannot
    // shrink into an acceptable one.
    if (size > in_.size() || size > kMaxCataloguePictureBytes) throw Broken("a value longer than the answer");
    std::string bytes(in_.substr(0, static_cast<std::size_t>(size)));
    in_.remove_prefix(static_cast<std::size_t>(size));
    return bytes;
  }
  bool Flag() {
    Need(1);
    const char value = in_.front();
    in_.remove_prefix(1);
    // Another value suggests that the reading is out of step with the writing, so it is refused
    // here and not taken as true.
    if (value != '\0' && value != '\1') throw Broken("a flag that is neither 0 nor 1");
    return value == '\1';
  }
  // Called after the last field: bytes left over mean that the two sides disagree about the
  // layout.
  void End() const {
    if (!in_.empty()) throw Broken("bytes after its end");
  }

 private:
  // The error the reader sent, as EncodeError wrote it.
  CatalogueError ErrorOfAnswer() {
    CatalogueFault fault;
    const std::uint64_t kind = Unsigned(1);
    // Checked before the cast to the enumeration. A kind numbered above WriteFailed is refused
    // until this bound is raised with it.
    if (kind > static_cast<std::uint64_t>(CatalogueFaultKind::WriteFailed))
      return Broken("an error of an unknown kind");
    fault.kind = static_cast<CatalogueFaultKind>(kind);
    fault.fileName = Bytes();
    const std::string message = Bytes();
    // The same three texts in the same order as in EncodeError.
    for (std::string* text : {&fault.table, &fault.column, &fault.path}) *text = Bytes();
    fault.systemError = Int32();
    fault.limit = Unsigned(8);
    End();
    // The message is the English the error gives with its cause after the file's name.
    const std::string start = CatalogueError(fault).what();
    if (!message.starts_with(start)) return Broken("an error message of another file");
    // The fault had no cause when start was built, so what the message has beyond it is the cause:
    // a start of 40 characters and a message of 65 leave a cause of 25.
    fault.cause = message.substr(start.size());
    return CatalogueError(std::move(fault));
  }

  std::uint64_t Unsigned(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    std::uint64_t value = 0;
    // The cast to unsigned char matters where char is signed: a byte FF would otherwise widen to a
    // negative number and set all the higher bits. The bytes 02 01 00 00 give 2 + 256 = 258.
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<unsigned char>(in_[i])} << (8 * i);
    in_.remove_prefix(static_cast<std::size_t>(bytes));
    return value;
  }
  void Need(std::size_t bytes) const {
    if (in_.size() < bytes) throw Broken("an answer cut short");
  }
  // Returns the error without throwing it, so that ErrorOfAnswer can return it to the constructor,
  // which throws.
  CatalogueError Broken(const std::string& what) const {
    return CatalogueFailure(fileName_, "its reader tolvek-jet-reader gave " + what);
  }

  std::string_view in_;
  const std::string& fileName_;
};

}  // namespace

// The cause is not written as a field of its own: the decoder recovers it from the message, with
// the help of the other fields.
std::string EncodeError(const CatalogueError& error) {
  const CatalogueFault& fault = error.Fault();
  Writer out(kError);
  out.Int8(static_cast<std::uint8_t>(fault.kind));
  out.Bytes(fault.fileName);
  // The whole message, so that the answer reads as the error's English.
  out.Bytes(error.what());
  for (const std::string* text : {&fault.table, &fault.column, &fault.path}) out.Bytes(*text);
  out.Int32(fault.systemError);
  out.Count(fault.limit);
  return out.Take();
}

std::string Encode(const std::vector<TypeEntry>& rows) {
  Writer out;
  out.Count(rows.size());
  for (const TypeEntry& row : rows) {
    out.Bytes(row.RusName);
    out.Int32(row.ID);
  }
  return out.Take();
}

std::string Encode(const std::vector<StockPicture>& rows) {
  Writer out;
  out.Count(rows.size());
  for (const StockPicture& row : rows) {
    out.Int32(row.ID);
    out.Bytes(row.Image);
    out.Int32(row.TolvekLeft);
    out.Int32(row.TolvekTop);
  }
  return out.Take();
}

std::string Encode(const std::vector<std::string>& images) {
  Writer out;
  out.Count(images.size());
  for (const std::string& image : images) out.Bytes(image);
  return out.Take();
}

std::string Encode(const CatalogueTables& tables) {
  Writer out;
  // Optional calls these with the value only when there is one.
  auto putText = [&](const std::string& text) { out.Bytes(text); };
  auto putInt = [&](std::int32_t value) { out.Int32(value); };
  out.Count(tables.thingTypes.size());
  for (const ThingTypeRow& row : tables.thingTypes) {
    out.Int32(row.ID);
    out.Optional(row.RusName, putText);
    out.Flag(row.ForArt);
  }
  out.Count(tables.artImages.size());
  for (const ArtImageRow& row : tables.artImages) {
    out.Int32(row.ID);
    out.Int32(row.ThingType_ID);
    out.Optional(row.Image, putText);
    out.Optional(row.TolvekLeft, putInt);
    out.Optional(row.TolvekTop, putInt);
  }
  return out.Take();
}

std::vector<TypeEntry> DecodeThingTypes(std::string_view answer, const std::string& fileName) {
  Reader in(answer, fileName);
  // At least 12 bytes a row: 8 for the length of the name and 4 for the ID.
  std::vector<TypeEntry> rows(in.Count(12));
  for (TypeEntry& row : rows) {
    row.RusName = in.Bytes();
    row.ID = in.Int32();
  }
  in.End();
  return rows;
}

std::vector<StockPicture> DecodePictures(std::string_view answer, const std::string& fileName) {
  Reader in(answer, fileName);
  // At least 20 bytes a row: three numbers of 4 and the picture's length of 8.
  std::vector<StockPicture> rows(in.Count(20));
  for (StockPicture& row : rows) {
    row.ID = in.Int32();
    row.Image = in.Bytes();
    row.TolvekLeft = in.Int32();
    row.TolvekTop = in.Int32();
  }
  in.End();
  return rows;
}

std::vector<std::string> DecodeImages(std::string_view answer, const std::string& fileName) {
  Reader in(answer, fileName);
  // An empty image still takes the 8 bytes of its length.
  std::vector<std::string> images(in.Count(8));
  for (std::string& image : images) image = in.Bytes();
  in.End();
  return images;
}

CatalogueTables DecodeTables(std::string_view answer, const std::string& fileName) {
  Reader in(answer, fileName);
  CatalogueTables tables;
  // At least 6 bytes a row: the ID of 4, the flag of an absent name and the ForArt flag.
  tables.thingTypes.resize(in.Count(6));
  for (ThingTypeRow& row : tables.thingTypes) {
    row.ID = in.Int32();
    // On a 0 flag the field keeps the empty state it has in a newly made row.
    if (in.Flag()) row.RusName = in.Bytes();
    row.ForArt = in.Flag();
  }
  // At least 11 bytes a row: two numbers of 4 and three flags whose values are absent.
  tables.artImages.resize(in.Count(11));
  for (ArtImageRow& row : tables.artImages) {
    row.ID = in.Int32();
    row.ThingType_ID = in.Int32();
    if (in.Flag()) row.Image = in.Bytes();
    if (in.Flag()) row.TolvekLeft = in.Int32();
    if (in.Flag()) row.TolvekTop = in.Int32();
  }
  in.End();
  return tables;
}

}  // namespace tolvek::jetreader
