/*
 * Checks a request for an index file and hands it to the builder together with the current work
 * area's table. Single and multiple builds share the same check; IndexOnSingle adds closing and
 * opening around a build, while REINDEX works on the open slots alone.
 */
#include "engine/index_on.h"

#include <exception>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_build.h"
#include "engine/index_key.h"
#include "engine/index_operations.h"
#include "engine/index_slots.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

const std::string kTag = " [Index_On/MakeIndex]";

// The name of an Index_On after its checks, and the current area's table.
IndexName CheckedName(const KeyFunction& keyFunction, const std::string& nameText,
                      IndexHost** host) {
  IndexName name = ParseIndexName(nameText);
  // The order of the tests decides the message: an empty name is reported even when no table is
  // open.
  if (name.name.empty()) {
    RaiseEngineError(kErrBadArgument, "Kein Indexdatei_Name." + kTag);
  }
  if (!keyFunction) {
    RaiseEngineError(kErrBadArgument, "Versuch die Indexdatei mit NIL-Zeiger zu erstellen: " +
                                          name.path + "." + kTag);
  }
  *host = AreaHost(CurrentArea());
  if (*host == nullptr) {
    RaiseEngineError(kErrNoTable,
                     "Datei nicht geöffnet beim Indexversuch von "_cp + name.path + "." + kTag);
  }
  return name;
}

}  // namespace

void Index_On(const KeyFunction& keyFunction, const std::string& nameText) {
  IndexHost* host = nullptr;
  IndexName name = CheckedName(keyFunction, nameText, &host);
  BuildIndexFile(*host, keyFunction, name, BuildOptions{});
}

void Index_On_Many(const std::vector<IndexOnFile>& files) {
  IndexHost* host = nullptr;
  std::vector<IndexFileJob> jobs;
  std::exception_ptr failure;
  for (const IndexOnFile& file : files) {
    try {
      IndexName name = CheckedName(file.keyFunction, file.nameText, &host);
      jobs.push_back(IndexFileJob{file.keyFunction, std::move(name)});
    } catch (...) {
      // The error is kept while the files before it are built. With a bad second file of three,
      // the first is built, the third is not tried, and then the error is raised.
      failure = std::current_exception();
      break;
    }
  }
  // A job exists only after CheckedName found a table, so host is set here. An error from this
  // build goes out in place of the kept one.
  if (!jobs.empty()) BuildIndexFiles(*host, jobs, BuildOptions{});
  if (failure) std::rethrow_exception(failure);
}

void IndexOnSingle(const KeyFunction& keyFunction, const std::string& nameText) {
  // Closed first, because Index_On refuses a file that is open as an index. If the build then
  // fails, the area is left without an open index.
  AreaIndexSlots(CurrentArea()).CloseAll();
  Index_On(keyFunction, nameText);
  Set_Index_To(keyFunction, nameText, 1);
}

void REINDEX() {
  AreaIndexSlots(CurrentArea()).Reindex();
}

}  // namespace kavelo
