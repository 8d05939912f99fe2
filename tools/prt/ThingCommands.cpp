#include "tools/prt/ThingCommands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "catalogue/Catalogue.h"
#include "ini/Cp1251.h"
#include "ini/IniFile.h"
#include "model/StatTable.h"
#include "model/ThingStore.h"
#include "rules/ThingChecks.h"
#include "rules/ThingIdentifiers.h"
#include "tools/prt/CheckReport.h"
#include "tools/prt/JsonText.h"

namespace tolvek::prt {
namespace {

// Reading a things file never fails on its own (a missing file reads as empty), so a check of
// a file that is not there would pass; here that is an error.
void RequireReadable(const std::string& fileName) {
  std::error_code ignored;
  if (std::filesystem::is_directory(fileName, ignored)) {
    throw std::runtime_error("Cannot read " + fileName + ": it is a folder");
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + fileName + ": " + std::strerror(errno));
}

// A things file opened through the thing store as the editor opens it, with an empty type list
// (so Type is shown as stored) and the catalogue db.mdb of the current folder.
class StoredThings {
 public:
  StoredThings(const Context& context, const std::string& fileName)
      : context_(context), store_(Hooks()) {
    RequireReadable(fileName);
    store_.OpenThingsFile(fileName);
    identifiers_ = store_.ListThings();
  }

  LoadedThing Load(const std::string& identifier) {
    if (!store_.ThingsFile()->SectionExists(identifier)) {
      context_.err << "tolvek-prt: no section " << context_.TerminalText(identifier)
                   << "; these are the values of a new thing\n";
    }
    return store_.LoadThing(identifier);
  }

  // The catalogue's message when it could not be read for the last stock picture.
  const std::string& CatalogueError() const { return catalogueError_; }

 private:
  ThingStoreHooks Hooks() {
    ThingStoreHooks hooks;
    hooks.NewThingID = [this] {
      return NewThingID(CurrentLocalTime(), identifiers_, store_.ThingsFile(),
                        [this](const std::string& message) { context_.err << message << '\n'; });
    };
    hooks.PictureByID = [this](std::int32_t id) {
      try {
        return catalogue_.PictureByID(id);
      } catch (const std::exception& error) {
        catalogueError_ = error.what();
        throw;
      }
    };
    return hooks;
  }

  const Context& context_;
  Catalogue catalogue_;
  std::vector<std::string> identifiers_;
  std::string catalogueError_;
  ThingStore store_;
};

std::string FrameText(int frames) { return std::to_string(frames) + (frames == 1 ? " frame" : " frames"); }

std::string DescribePicture(const LoadedThing& loaded, const std::string& catalogueError) {
  const Thing& thing = loaded.thing;
  const bool stock = thing.ImageID != 0;
  if (stock && !loaded.PictureObtained) {
    return "stock " + std::to_string(thing.ImageID) + ", not read: " + catalogueError;
  }
  if (!stock && thing.Picture.empty()) return "none";
  std::string text = stock ? "stock " + std::to_string(thing.ImageID) : std::string("custom");
  text += ", " + std::to_string(thing.Picture.size()) + " bytes";
  if (thing.Picture.empty()) return text;
  const bool gif = thing.Picture.size() >= 6 && thing.Picture.compare(0, 3, "GIF") == 0;
  text += gif ? ", " + thing.Picture.substr(0, 6) + ", " + FrameText(loaded.Picture.FrameCount()) : ", not a GIF";
  if (loaded.PictureError) {
    text += ", damaged: " + *loaded.PictureError;
  } else if (!loaded.Picture.IsComplete()) {
    text += ", damaged";
  }
  return text;
}

void PrintFindingsAsJson(const Context& context, ini::IniFile& file, const std::string& identifier) {
  std::vector<std::string> messages;
  CheckAllThings(file, {identifier}, [&messages](const std::string& message) { messages.push_back(message); });
  const ThingFindings findings = ExamineThing(file, identifier);
  std::string line = "{\"identifier\":" + JsonString(ini::Cp1251ToUtf8(identifier));
  line += ",\"name\":" + JsonString(ini::Cp1251ToUtf8(file.ReadString(identifier, "Name", "")));
  line += ",\"complete\":" + std::string(findings.complete ? "true" : "false");
  line += ",\"antiAmuletsPositive\":" + std::string(findings.antiAmuletsPositive ? "true" : "false");
  line += ",\"antiSkillsPositive\":" + std::string(findings.antiSkillsPositive ? "true" : "false");
  line += ",\"firstMissingStat\":" + JsonString(findings.firstMissingStat);
  line += ",\"messages\":[";
  for (std::size_t i = 0; i < messages.size(); ++i) line += (i == 0 ? "" : ",") + JsonString(messages[i]);
  context.out << line << "]}\n";
}

}  // namespace

int RunCheck(const Context& context, const std::vector<std::string>& arguments) {
  bool json = false;
  bool warningsFail = false;
  std::string fileName;
  for (const std::string& argument : arguments) {
    if (argument == "--json") {
      json = true;
    } else if (argument == "--warnings-fail") {
      warningsFail = true;
    } else if (fileName.empty()) {
      fileName = argument;
    } else {
      throw UsageError("check takes one FILE");
    }
  }
  if (fileName.empty()) throw UsageError("check needs a FILE");
  RequireReadable(fileName);
  ini::IniFile file(fileName);
  std::vector<std::string> identifiers;
  file.ReadSections(identifiers);
  if (identifiers.empty()) context.err << "tolvek-prt: " << fileName << " has no things (no sections)\n";

  if (json) {
    for (const std::string& identifier : identifiers) PrintFindingsAsJson(context, file, identifier);
  } else {
    PrintNamedChecks(context, file, identifiers);
  }
  bool allComplete = true;
  bool anyWarning = false;
  for (const std::string& identifier : identifiers) {
    const ThingFindings findings = ExamineThing(file, identifier);
    allComplete = allComplete && findings.complete;
    anyWarning = anyWarning || findings.antiAmuletsPositive || findings.antiSkillsPositive;
  }
  return allComplete && !(warningsFail && anyWarning) ? kExitSuccess : kExitMissing;
}

int RunShow(const Context& context, const std::vector<std::string>& arguments) {
  StoredThings things(context, arguments[0]);
  const LoadedThing loaded = things.Load(context.FileText(arguments[1], "identifier"));
  const Thing& thing = loaded.thing;
  std::ostream& out = context.out;
  out << "Name=" << context.TerminalText(thing.Name) << '\n';
  out << "ID=" << thing.ID << '\n';
  out << "Type=" << thing.Type << '\n';
  for (std::size_t i = 0; i < kStatCount; ++i) out << kStats[i].key << '=' << context.TerminalText(thing.Stats[i]) << '\n';
  out << "ImageID=" << thing.ImageID << '\n';
  out << "Picture=" << DescribePicture(loaded, things.CatalogueError()) << '\n';
  return kExitSuccess;
}

int RunPicture(const Context& context, const std::vector<std::string>& arguments) {
  StoredThings things(context, arguments[0]);
  const LoadedThing loaded = things.Load(context.FileText(arguments[1], "identifier"));
  if (loaded.thing.ImageID != 0 && !loaded.PictureObtained) {
    throw std::runtime_error("the picture catalogue could not be read: " + things.CatalogueError());
  }
  if (loaded.thing.Picture.empty()) {
    context.err << "tolvek-prt: " << arguments[1] << " has no picture\n";
    return kExitMissing;
  }
  if (loaded.PictureError) context.err << "tolvek-prt: the picture does not decode: " << *loaded.PictureError << '\n';
  std::ofstream out(arguments[2], std::ios::binary | std::ios::trunc);
  out.write(loaded.thing.Picture.data(), static_cast<std::streamsize>(loaded.thing.Picture.size()));
  out.close();
  if (!out) throw std::runtime_error("Unable to write to " + arguments[2]);
  return kExitSuccess;
}

}  // namespace tolvek::prt
