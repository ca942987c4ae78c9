/*
 * Imports an audio CD into the catalogue, or just prints a disc's identifiers. Both commands find
 * the disc and its shown name through the same two helpers and print the identifiers through
 * SayIds. For an import the disc is read inside the source handed to RunImport; its identifiers
 * drive a lookup, and the chosen entry fills in what the disc gave. Without identifiers or a
 * matching entry, the disc's own texts go on to the import.
 */
#include <string>

#include "disc/disc_lookup.h"
#include "disc/disc_reader.h"
#include "platform/cp437.h"
#include "platform/user_settings.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"
#include "tools/kavelo-db/match_choice.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

std::string Cp(const std::string& utf8) {
  return Utf8ToCp437(utf8);
}

void SayProblems(const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) Complain("Hinweis: " + Cp(problem));
}

// The disc of the call: the one named, else the drive of the settings.
std::string DiscPath(const InputFile& device, const UserSettings& settings) {
  return device.path.empty() ? settings.drive : device.path;
}

// The name as typed comes first, since the path beside it has been made absolute; with neither a
// name nor a drive in the settings, a general word takes its place.
std::string DiscName(const InputFile& device, const UserSettings& settings) {
  if (!device.name.empty()) return device.name;
  return settings.drive.empty() ? std::string("CD-Laufwerk") : settings.drive;
}

// Says the disc's identifiers; false (after saying why) when the table is none of a CD.
bool SayIds(const DiscRead& disc, DiscIds* ids) {
  std::string why;
  if (!ComputeDiscIds(disc.toc, ids, &why)) {
    Complain("kavelo-db: " + Cp(why));
    return false;
  }
  Say("CDDB-ID: " + ids->freedb);
  Say("MusicBrainz-ID: " + ids->musicBrainz);
  if (!disc.mcn.empty()) Say("Katalognummer: " + disc.mcn);
  return true;
}

}  // namespace

int ReadCdCommand(const ToolCall& call) {
  const UserSettings& settings = CurrentUserSettings();
  SayProblems(settings.problems);
  const LookupPlan plan = PlanOf(settings, call.online, call.cddbDir);
  // The disc is not read until RunImport calls this. It borrows call, settings and plan by
  // reference, so it has to run before this function returns.
  ImportSource source{DiscName(call.device, settings), [&] {
                        DiscRead disc = ReadDisc(DiscPath(call.device, settings));
                        if (!disc.read.ok) return disc.read;
                        DiscIds ids;
                        // The read itself succeeded, so a table that yields no identifiers only
                        // costs the lookup and the CD is returned as read. DiscIdCommand counts
                        // the same case as a failure.
                        if (!SayIds(disc, &ids)) return disc.read;
                        DiscMatches found = LookUpDisc(plan, ids, disc.toc);
                        SayProblems(found.problems);
                        if (found.matches.empty()) {
                          Say("Kein Eintrag zu dieser CD gefunden: Titel wie von der CD.");
                          return disc.read;
                        }
                        std::size_t chosen = 0;
                        std::string why;
                        if (!ChooseMatch(found.matches, call.pick, &chosen, &why)) {
                          return Failed(0, why);
                        }
                        // A reference into disc.read, so that filling it in changes what is
                        // returned below.
                        ImportCd& cd = disc.read.cds.front();
                        cd = FilledIn(cd, found.matches[chosen].cd);
                        // Stays set only while the title is still the placeholder: an entry that
                        // brought a real title clears it.
                        cd.titleUnknown = cd.titleUnknown && cd.titel == "Unbekannte CD";
                        Say("Eintrag aus " + Cp(found.matches[chosen].source) + ".");
                        return disc.read;
                      }};
  return RunImport({source}, call.dryRun, call.allowDuplicates);
}

int DiscIdCommand(const InputFile& device) {
  const UserSettings& settings = CurrentUserSettings();
  SayProblems(settings.problems);
  DiscRead disc = ReadDisc(DiscPath(device, settings));
  if (!disc.read.ok) {
    Complain("kavelo-db: " + Cp(DiscName(device, settings)) + ": " + Cp(disc.read.error.message));
    return kToolFailed;
  }
  DiscIds ids;
  return SayIds(disc, &ids) ? kToolOk : kToolFailed;
}

}  // namespace kavelo
