#include "engine/scene/change_journal.h"

namespace engine {

namespace {
// One clock for every journal, so that a stamp is never handed out twice. The engine runs its scenes on
// one thread.
ChangeStamp nextStamp() {
  static ChangeStamp last = 0;
  return ++last;
}
}  // namespace

ChangeJournal::ChangeJournal() {
  const ChangeStamp start = nextStamp();
  latest_.fill(start);
}

ChangeStamp ChangeJournal::record(Change kind) {
  return latest_[static_cast<std::size_t>(kind)] = nextStamp();
}

}  // namespace engine
