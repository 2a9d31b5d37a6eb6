/*
 * Builds a timeline of child tweens, callbacks and gaps inside one pooled slot. Append, Join and
 * Prepend work out a time and go through Insert, and tweens and callbacks alike end in Place,
 * which keeps the items sorted and stretches the duration. A refused call logs and returns the
 * same handle, so a chain carries on. Fill a nested sequence before adding it, since its length is
 * read at that moment.
 */
#include <engine/platform/Log.h>
#include <engine/tween/Sequence.h>

#include <algorithm>

#include "TweenManagerImpl.h"

namespace engine {

using tween_detail::kNone;
using tween_detail::SequenceItem;
using tween_detail::Slot;

namespace {

// A dead handle gives null without a log entry; only a live sequence in the wrong state is
// reported.
Slot* Editable(Slot* s) {
  if (!s) return nullptr;
  if (!s->IsSequence() || s->started || s->parent != kNone) {
    Log::Error("Sequence: items can only be added to a sequence that has not started and is not inside another one");
    return nullptr;
  }
  return s;
}

void Place(Slot& seq, SequenceItem item) {
  float end = item.start + item.length;
  seq.lastItemStart = item.start;
  // upper_bound puts a new item behind those with the same start, so equal times keep the order
  // they were added in: a 1 added to starts 0, 1, 1 goes last.
  auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                             [](float t, const SequenceItem& e) { return t < e.start; });
  seq.items.insert(at, std::move(item));
  seq.duration = std::max(seq.duration, end);
}

void Shift(Slot& seq, float seconds) {
  for (auto& item : seq.items) item.start += seconds;
  seq.duration += seconds;
}

// No cycle can form: adding a sequence to itself is caught here, and one that already has a parent
// is no longer Editable.
bool CanAdopt(const Slot& seq, const Slot* child) {
  if (!child) {
    Log::Error("Sequence: the tween to add is not active in this manager");
    return false;
  }
  if (child == &seq || child->parent != kNone || child->started) {
    Log::Error("Sequence: only a fresh tween that is in no sequence can be added");
    return false;
  }
  return true;
}

// Must agree with what Insert will place: delay 0.5, duration 2 and 3 loops give 6.5. An endless
// tween counts as one loop, as it does there.
float LengthOnTimeline(const Slot& child) { return child.delay + child.duration * static_cast<float>(std::max(1, child.loops)); }

}  // namespace

Slot* Sequence::Candidate(const Tween& tween) const { return tween._manager == _manager ? tween.Live() : nullptr; }

Sequence& Sequence::Insert(float seconds, Tween tween) {
  Slot* seq = Editable(Live());
  Slot* child = Candidate(tween);
  if (!seq || !CanAdopt(*seq, child)) return *this;
  if (child->Endless()) {
    Log::Warning("Sequence: a tween looping for ever plays once inside a sequence");
    child->loops = 1;
  }
  // The child's delay moves into the item's start: Insert(1) of a tween with delay 0.5, duration 2
  // and 2 loops gives start 1.5 and length 4, so the sequence lasts at least 5.5. Clearing the
  // delay keeps it from counting twice.
  SequenceItem item;
  item.tween = tween._index;
  item.start = std::max(0.0f, seconds) + child->delay;
  item.length = child->TotalLength();
  child->delay = 0.0f;
  child->delayElapsed = 0.0f;
  child->parent = _index;
  Place(*seq, std::move(item));
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  Slot* seq = Live();
  return Insert(seq ? seq->duration : 0.0f, tween);
}

Sequence& Sequence::Join(Tween tween) {
  Slot* seq = Live();
  return Insert(seq ? seq->lastItemStart : 0.0f, tween);
}

Sequence& Sequence::Prepend(Tween tween) {
  Slot* seq = Editable(Live());
  Slot* child = Candidate(tween);
  if (!seq || !CanAdopt(*seq, child)) return *this;
  // Shift only after both checks, so a refused tween leaves the timeline as it was, and before
  // Insert, which clears the delay this length includes.
  Shift(*seq, LengthOnTimeline(*child));
  return Insert(0.0f, tween);
}

Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
  Slot* seq = Editable(Live());
  if (!seq) return *this;
  SequenceItem item;
  item.start = std::max(0.0f, seconds);
  item.callback = std::move(callback);
  Place(*seq, std::move(item));
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  Slot* seq = Live();
  return InsertCallback(seq ? seq->duration : 0.0f, std::move(callback));
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A gap is no item, just a longer duration: the next Append starts after it, while Join still
  // lines up with the last item.
  if (Slot* seq = Editable(Live())) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (Slot* seq = Editable(Live())) Shift(*seq, std::max(0.0f, seconds));
  return *this;
}

}  // namespace engine
