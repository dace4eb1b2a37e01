// The live speaker's changes, applied on the samples their stamps fall on.
#include "frontend/audio/tone_queue.h"

namespace kaudio {

ToneQueue::ToneQueue(int rate_hz, std::int64_t latency_samples)
    : rate_hz_(rate_hz), latency_(latency_samples), wave_(rate_hz) {}

void ToneQueue::push(std::uint16_t divisor, std::int64_t at) {
  const std::lock_guard lock(mutex_);
  if (size_ == capacity) drop_front();
  ring_[(front_ + size_) % capacity] = Change{at, divisor};
  ++size_;
}

void ToneQueue::drop_front() {
  front_ = (front_ + 1) % capacity;
  --size_;
}

void ToneQueue::render(std::int16_t* out, std::size_t count, std::int64_t now) {
  const std::lock_guard lock(mutex_);
  if (size_ == 0 && wave_.divisor() == 0) anchored_ = false;  // the last burst is over
  if (!anchored_ && size_ > 0) {
    // A new burst: what is stamped now is due latency_ samples after this call's first sample.
    // The last burst's mapping is kept while it is within a quarter of that, so silences between
    // bursts keep their lengths too; a device that drifted or stalled is taken up afresh.
    const std::int64_t fresh = position_ + latency_ - now;
    if (!mapped_ || offset_ < fresh - latency_ / 4 || offset_ > fresh + latency_ / 4) offset_ = fresh;
    anchored_ = mapped_ = true;
  }
  const std::int64_t end = position_ + static_cast<std::int64_t>(count);
  std::int64_t pos = position_;
  while (size_ > 0) {
    const Change change = ring_[front_];
    std::int64_t target = change.at + offset_;
    if (target < pos) {  // too late for its sample: the burst goes on from here
      offset_ += pos - target;
      target = pos;
    }
    if (target >= end) break;
    wave_.fill(out + (pos - position_), static_cast<std::size_t>(target - pos));
    pos = target;
    wave_.set_divisor(change.divisor);
    drop_front();
  }
  wave_.fill(out + (pos - position_), static_cast<std::size_t>(end - pos));
  position_ = end;
}

void ToneQueue::silence() {
  const std::lock_guard lock(mutex_);
  size_ = 0;
  wave_.set_divisor(0);
}

void ToneQueue::reset() {
  const std::lock_guard lock(mutex_);
  size_ = 0;
  front_ = 0;
  wave_ = kwav::SquareWave(rate_hz_);
  position_ = 0;
  offset_ = 0;
  anchored_ = mapped_ = false;
}

std::int64_t ToneQueue::position() const {
  const std::lock_guard lock(mutex_);
  return position_;
}

}  // namespace kaudio
