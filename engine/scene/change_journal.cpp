#include "engine/scene/change_journal.h"

namespace engine {

namespace {
// One clock for every journal, so that a stamp is never handed out twice. The engine runs its scenes on
// one thread.
ChangeStamp& clock() {
  static ChangeStamp last = 0;
  return last;
}
}  // namespace

ChangeJournal::ChangeJournal() : clock_(&clock()) {
  latest_.fill(++*clock_);
}

}  // namespace engine
