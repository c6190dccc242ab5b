#include "sandbox/ads/ad_network.h"

#include <stdexcept>
#include <thread>

#include <fmt/core.h>

#include "engine/flow/invoke.h"
#include "engine/flow/main_thread.h"

namespace sandbox {

using namespace engine;

AdBehaviour AdNetwork::BehaviourOf(const std::string& unit, double revenue) const {
  const auto own = units_.find(unit);
  if (own != units_.end()) return own->second;
  return {.load = setup_.load, .showFails = setup_.showFails, .revenue = revenue};
}

void AdNetwork::SetBehaviour(const std::string& unit, const AdBehaviour& behaviour) {
  units_[unit] = behaviour;
}

void PhoneService::OnPhoneThread(float delay, std::function<void()> work) {
  Invoke(*this, delay, [work = std::move(work)] {
    // The phone answers from a thread of its own. Waiting for it here keeps a run repeatable:
    // whatever it hands over arrives at the start of the next frame, never a frame later.
    std::thread phone(work);
    phone.join();
  });
}

void PhoneService::Answer(float delay, std::function<void()> event) {
  OnPhoneThread(delay, [owner = Ref<const Tracked>(*this), event = std::move(event)] {
    MainThread::Post(owner, event);
  });
}

AdFill AdFillNamed(std::string_view word) {
  if (word == "fill") return AdFill::Fill;
  if (word == "no_fill") return AdFill::NoFill;
  if (word == "error") return AdFill::Error;
  throw std::invalid_argument(
      fmt::format("\"{}\" is no outcome of a load; use fill, no_fill or error", word));
}

}  // namespace sandbox
