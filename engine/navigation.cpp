#include "engine/navigation.h"

#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/work_area.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

// On a record just read the saved keys are taken when an update needs them; at an end
// position (the blank buffer) at once. indexes: the area's index slots (a.Indexes()).
void CaptureKeys(WorkArea& a, IndexHooks* indexes) {
  if (indexes == nullptr) return;
  if (a.RecNo() >= 1 && a.RecNo() <= a.RecCount()) {
    indexes->DeferSavedKeys();
  } else {
    indexes->CaptureSavedKeys();
  }
}

// The end position: RecCount() + 1, blank buffer, the controlling index after its last key.
void ToEnd(WorkArea& a) {
  a.GoRecord(a.RecCount() + 1);
  if (IndexHooks* ix = a.Controlling()) ix->RepositionAfterGo();
}

// No visible record at all: the end position with both flags.
void ToEmptyEnd(WorkArea& a) {
  ToEnd(a);
  a.SetBof(true);
}

void Top(WorkArea& a) {
  int32_t count = a.RecCount();
  if (count == 0) return ToEmptyEnd(a);
  IndexHooks* ix = a.Controlling();
  if (!ix) {
    for (int32_t r = 1; r <= count; ++r) {
      a.GoRecord(r);
      if (a.RecordVisible()) return;
    }
    return ToEmptyEnd(a);
  }
  int32_t r = ix->First();
  if (r <= 0) return ToEmptyEnd(a);
  a.GoRecord(r);
  while (!a.RecordVisible()) {
    r = ix->Next();
    if (ix->IndexEOF()) return ToEmptyEnd(a);
    a.GoRecord(r);
  }
}

void Bottom(WorkArea& a) {
  int32_t count = a.RecCount();
  if (count == 0) return ToEmptyEnd(a);
  IndexHooks* ix = a.Controlling();
  if (!ix) {
    for (int32_t r = count; r >= 1; --r) {
      a.GoRecord(r);
      if (a.RecordVisible()) return;
    }
    return ToEmptyEnd(a);
  }
  int32_t r = ix->Last();
  if (r <= 0) return ToEmptyEnd(a);
  a.GoRecord(r);
  while (!a.RecordVisible()) {
    r = ix->Prev();
    if (ix->IndexBOF()) return ToEmptyEnd(a);
    a.GoRecord(r);
  }
}

// To the next visible record; false (at the end position) when there is none. ix: the
// controlling index (a.Controlling()).
bool StepForward(WorkArea& a, IndexHooks* ix) {
  int32_t count = a.RecCount();
  if (a.RecNo() > count) return false;
  if (a.RecNo() < 1) {
    Top(a);
    return !a.Eof();
  }
  if (!ix) {
    for (int32_t r = a.RecNo() + 1; r <= count; ++r) {
      a.GoRecord(r);
      if (a.RecordVisible()) return true;
    }
    ToEnd(a);
    return false;
  }
  while (true) {
    int32_t r = ix->Next();
    if (ix->IndexEOF()) {
      ToEnd(a);
      return false;
    }
    a.GoRecord(r);
    if (a.RecordVisible()) return true;
  }
}

// To the previous visible record; false when there is none (the position is then left to
// the caller).
bool StepBackward(WorkArea& a) {
  int32_t count = a.RecCount();
  if (count == 0 || a.RecNo() < 1) return false;
  IndexHooks* ix = a.Controlling();
  if (!ix) {
    for (int32_t r = a.RecNo() > count ? count : a.RecNo() - 1; r >= 1; --r) {
      a.GoRecord(r);
      if (a.RecordVisible()) return true;
    }
    return false;
  }
  while (true) {
    int32_t r = ix->Prev();
    if (ix->IndexBOF()) return false;
    a.GoRecord(r);
    if (a.RecordVisible()) return true;
  }
}

}  // namespace

void GoTop() {
  WorkArea& a = CurrentTable("GoTop");
  Top(a);
  CaptureKeys(a, a.Indexes());
}

void GoBottom() {
  WorkArea& a = CurrentTable("GoBottom");
  Bottom(a);
  CaptureKeys(a, a.Indexes());
}

void SKIP(int32_t count) {
  WorkArea& a = CurrentTable("SKIP");
  // Looked up once: a step does not open or close an index.
  IndexHooks* const indexes = a.Indexes();
  if (count == 0) {
    if (a.RecNo() >= 1 && a.RecNo() <= a.RecCount()) a.GoRecord(a.RecNo());
  } else if (count > 0) {
    IndexHooks* const ix = indexes != nullptr && indexes->HasControlling() ? indexes : nullptr;
    for (int32_t i = 0; i < count; ++i) {
      if (!StepForward(a, ix)) break;
    }
    if (a.RecCount() == 0) a.SetBof(true);
  } else {
    for (int32_t i = 0; i > count; --i) {
      if (!StepBackward(a)) {
        Top(a);
        a.SetBof(true);
        break;
      }
    }
  }
  CaptureKeys(a, indexes);
}

void GO(int32_t recNo) {
  WorkArea& a = CurrentTable("GO");
  if (recNo < 1 || recNo > a.RecCount()) {
    RaiseEngineError(kErrRecordNumber, "Ungültige Datensatznr. = "_cp + std::to_string(recNo) +
                                           " in " + a.Alias() + " [GO]");
  }
  a.GoRecord(recNo);
  if (IndexHooks* ix = a.Controlling()) ix->RepositionAfterGo();
  CaptureKeys(a, a.Indexes());
}

int32_t RecNo() {
  return CurrentTable("RecNo").RecNo();
}

int32_t RecCount() {
  return CurrentTable("RecCount").RecCount();
}

bool dEOF() {
  return CurrentTable("dEOF").Eof();
}

bool dBOF() {
  return CurrentTable("dBOF").Bof();
}

std::string LUpdate() {
  const DbfDate& d = CurrentTable("LUpdate").Table().Header().lastUpdate;
  return FormatDate(d.year, d.month, d.day);
}

}  // namespace kavelo
