// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/ThingCommands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "catalogue/Catalogue.h"
#include "catalogue/CodePages.h"
#include "ini/Cp1251.h"
#include "ini/IniFile.h"
#include "model/StatTable.h"
#include "model/ThingKeys.h"
#include "model/ThingStore.h"
#include "picture/GifFlaws.h"
#include "rules/ThingChecks.h"
#include "rules/ThingIdentifiers.h"
#include "sheet/ShownText.h"
#include "tools/common/OutputFile.h"
#include "tools/prt/CommandWords.h"
#include "tools/prt/ConflictCommands.h"
#include "tools/prt/ForeignTextWarning.h"
#include "tools/prt/JsonText.h"
#include "tools/prt/LineOutput.h"

namespace tolvek::prt {
namespace {

// A missing things file reads as empty, so a check of a file that is not there would pass and a
// show would invent a thing; here that is an error, like a file that cannot be read.
void RequireReadableThingsFile(const ini::IniFile& file) {
  file.CheckReadable();
  struct stat st {};
  if (::stat(file.FileName().c_str(), &st) != 0) {
    throw ini::ReadError(file.FileName(), {ini::ReadCause::Kind::System, errno});
  }
}

// The words of show and picture: --catalogue DB (db.mdb of the current folder unless given),
// --catalogue-code-page CP, and exactly `count` positional arguments.
struct CatalogueWords {
  std::string catalogue;
  CatalogueReadOptions options;
  std::vector<std::string> positional;
};

CatalogueWords SplitCatalogueWords(const std::vector<std::string>& arguments, std::size_t count,
                                   std::string_view command) {
  for (const std::string& word : arguments) {
    if (word == "--") break;
    if (word == "--json") throw UsageError("--json is not an option of " + std::string(command));
  }
  const CommandWords words = SplitWords(arguments, {}, {"--catalogue", "--catalogue-code-page"});
  if (words.positional.size() != count) throw UsageError("wrong number of arguments for " + std::string(command));
  CatalogueWords split{words.Value("--catalogue").value_or("db.mdb"), {}, words.positional};
  if (split.catalogue.empty()) throw UsageError("--catalogue needs the name of a catalogue file");
  if (const auto codePage = words.Value("--catalogue-code-page")) {
    const std::optional<CodePage> page = CodePageNamed(*codePage);
    if (!page) throw UsageError(UnknownCodePageArgument(*codePage));
    split.options.codePage = page->number;
  }
  return split;
}

// A things file opened through the thing store as the editor opens it, with an empty type list
// (so Type is shown as stored) and the given catalogue.
class StoredThings {
 public:
  StoredThings(const Context& context, const std::string& fileName, const CatalogueWords& words)
      : context_(context), catalogue_(words.catalogue, words.options), store_(Hooks()) {
    store_.OpenThingsFile(fileName);
    RequireReadableThingsFile(*store_.ThingsFile());
    store_.RelistThings();  // the listed things whose IDs a fresh ID moves past
  }

  LoadedThing Load(const std::string& identifier) {
    if (!store_.ThingsFile()->SectionExists(identifier)) {
      context_.err << "tolvek-prt: no section " << context_.TerminalText(identifier)
                   << "; these are the values of a new thing\n";
    }
    // Shown, never stored back: no copy of the section is kept for a later store.
    return store_.LoadThing(identifier, ThingStore::SectionCopy::Left);
  }

  // The catalogue's message when it could not be read for the last stock picture.
  const std::string& CatalogueError() const { return catalogueError_; }

 private:
  ThingStoreHooks Hooks() {
    ThingStoreHooks hooks;
    hooks.NewThingID = [this] {
      return NewThingID(
          CurrentLocalTime(), [this](std::int32_t id) { return store_.IsListedThingID(id); },
          [this](const RuleMessage& message) { context_.err << MessageText(message) << '\n'; });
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
  text += gif ? ", " + sheet::Escaped(thing.Picture.substr(0, 6)) + ", " + FrameText(loaded.Picture.FrameCount())
              : ", not a GIF";
  if (loaded.PictureError) {
    text += ", damaged: " + std::string(loaded.PictureError->what());
  } else if (!loaded.Picture.IsComplete()) {
    text += ", damaged";
  }
  return text;
}

// Prints the thing's line and returns what its checks found; the thing is examined once.
ThingFindings PrintFindingsAsJson(const Context& context, ini::IniFile& file, const std::string& identifier) {
  std::vector<std::string> messages;
  const ThingFindings findings = CheckOneThing(
      file, identifier, [&messages](const RuleMessage& message) { messages.push_back(MessageText(message)); });
  std::string line = "{\"identifier\":" + JsonString(ini::Cp1251ToUtf8(identifier));
  line += ",\"name\":" + JsonString(ini::Cp1251ToUtf8(file.ReadString(identifier, kNameKey, "")));
  line += ",\"complete\":" + std::string(findings.complete ? "true" : "false");
  line += ",\"antiAmuletsPositive\":" + std::string(findings.antiAmuletsPositive ? "true" : "false");
  line += ",\"antiSkillsPositive\":" + std::string(findings.antiSkillsPositive ? "true" : "false");
  line += ",\"firstMissingStat\":" + JsonString(findings.firstMissingStat);
  line += ",\"messages\":[";
  for (std::size_t i = 0; i < messages.size(); ++i) line += (i == 0 ? "" : ",") + JsonString(messages[i]);
  context.out << line << "]}\n";
  return findings;
}

}  // namespace

int RunCheck(const Context& context, const std::vector<std::string>& arguments) {
  const CommandWords words = SplitWords(arguments, {"--json", "--warnings-fail"}, {});
  if (words.positional.size() != 1) throw UsageError("wrong number of arguments for check");
  const bool json = words.Has("--json");
  const bool warningsFail = words.Has("--warnings-fail");
  const std::string& fileName = words.positional.front();
  ini::IniFile file(fileName);
  RequireReadableThingsFile(file);
  // Marker lines would read as keys: the thing checks wait until the conflicts are resolved.
  if (PrintConflictMarkers(context, file, json)) return kExitMissing;
  bool allComplete = true;
  bool anyWarning = WarnOfForeignText(context, fileName);
  // One view of the file for the list and every check, each thing examined once and printed at
  // once: a file of millions of things makes no list of them, nor of their messages.
  LineOutput lines(context.out);
  file.ReadGroup([&] {
    bool anyThing = false;
    file.ForEachSection([&](std::string_view name) {
      anyThing = true;
      const std::string identifier(name);
      ThingFindings findings;
      if (json) {
        findings = PrintFindingsAsJson(context, file, identifier);
      } else {
        findings = CheckOneThing(file, identifier, [&](const RuleMessage& message) {
          context.AppendTerminalText(lines.Text(), identifier);
          lines.Text().append(": ");
          Context::AppendTerminalMessage(lines.Text(), MessageText(message));
          lines.EndLine();
        });
      }
      allComplete = allComplete && findings.complete;
      anyWarning = anyWarning || findings.antiAmuletsPositive || findings.antiSkillsPositive;
    });
    if (!anyThing) context.err << "tolvek-prt: " << fileName << " has no things (no sections)\n";
  });
  lines.Flush();
  return allComplete && !(warningsFail && anyWarning) ? kExitSuccess : kExitMissing;
}

int RunShow(const Context& context, const std::vector<std::string>& words) {
  const CatalogueWords split = SplitCatalogueWords(words, 2, "show");
  const std::vector<std::string>& arguments = split.positional;
  StoredThings things(context, arguments[0], split);
  WarnOfForeignText(context, arguments[0]);
  const LoadedThing loaded = things.Load(context.FileText(arguments[1], "identifier"));
  const Thing& thing = loaded.thing;
  std::ostream& out = context.out;
  out << "Name=";
  context.PrintTerminalText(out, thing.Name);
  out << '\n';
  out << "ID=" << thing.ID << '\n';
  out << "Type=" << thing.Type << '\n';
  for (std::size_t i = 0; i < kStatCount; ++i) {
    out << kStats[i].key << '=';
    context.PrintTerminalText(out, thing.Stats[i]);
    out << '\n';
  }
  out << "ImageID=" << thing.ImageID << '\n';
  out << "Picture=" << DescribePicture(loaded, things.CatalogueError()) << '\n';
  return kExitSuccess;
}

int RunPicture(const Context& context, const std::vector<std::string>& words) {
  const CatalogueWords split = SplitCatalogueWords(words, 3, "picture");
  const std::vector<std::string>& arguments = split.positional;
  const std::vector<tools::InputFile> inputs = {{arguments[0], "the things file"},
                                                {split.catalogue, "the picture catalogue"}};
  StoredThings things(context, arguments[0], split);
  tools::RefuseInputAsOutput(arguments[2], inputs);
  const LoadedThing loaded = things.Load(context.FileText(arguments[1], "identifier"));
  if (loaded.thing.ImageID != 0 && !loaded.PictureObtained) {
    throw std::runtime_error("the picture catalogue could not be read: " + things.CatalogueError());
  }
  if (loaded.thing.Picture.empty()) {
    context.err << "tolvek-prt: " << arguments[1] << " has no picture\n";
    return kExitMissing;
  }
  if (loaded.PictureError) {
    context.err << "tolvek-prt: the picture does not decode: " << loaded.PictureError->what() << '\n';
  } else if (const auto flaw = FirstGifFlaw(loaded.thing.Picture)) {
    context.err << "tolvek-prt: warning: the picture is not a valid GIF: " << EnglishText(*flaw) << '\n';
  }
  tools::WriteOutputFile(arguments[2], loaded.thing.Picture, inputs);
  return kExitSuccess;
}

}  // namespace tolvek::prt
