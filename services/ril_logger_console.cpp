#include "services/ril_logger_console.h"

#include <algorithm>

namespace pianino {

namespace {

bool SameMessage(const RilLoggerConsole::Log& a, const RilLoggerConsole::Log& b) {
  return a.message == b.message && a.stackTrace == b.stackTrace;
}

void DropOldestWhenFull(std::deque<RilLoggerConsole::Log>& list) {
  if (list.size() >= RilLoggerConsole::kMaxLogs) list.pop_front();
}

}  // namespace

RilLoggerConsole::Store& RilLoggerConsole::store() {
  static Store store;
  return store;
}

void RilLoggerConsole::ClearLogs() {
  store().logs.clear();
  store().collapsedLogs.clear();
}

void RilLoggerConsole::AddLog(const Log& record) {
  Store& lists = store();
  DropOldestWhenFull(lists.logs);
  DropOldestWhenFull(lists.collapsedLogs);

  Log added = record;
  added.logCount = 1;
  lists.logs.push_back(added);

  // The count is of the copies still held, so it falls again once old copies have been dropped.
  const int copies = int(std::count_if(lists.logs.begin(), lists.logs.end(),
                                       [&](const Log& held) { return SameMessage(held, added); }));
  auto collapsed = std::find_if(lists.collapsedLogs.begin(), lists.collapsedLogs.end(),
                                [&](const Log& held) { return SameMessage(held, added); });
  if (collapsed == lists.collapsedLogs.end()) {
    added.logCount = copies;
    lists.collapsedLogs.push_back(std::move(added));
  } else {
    collapsed->logCount = copies;
  }
}

}  // namespace pianino
