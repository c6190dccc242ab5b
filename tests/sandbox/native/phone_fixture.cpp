/*
 * Boots a simulated phone for the harness and lets tests wait for its replies, tap its buttons and
 * read its labels. The boot function replaces both the phone and the recording callback, so
 * references to either must be fetched again after a launch. Replies cross from the sending thread
 * to the test through a list guarded by a mutex.
 */
#include "tests/sandbox/native/phone_fixture.h"

#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/run_static.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "platform/phone.h"
#include "tests/support/phone_overlay.h"

namespace test {

using namespace engine;

namespace {

RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> simulatedPhone;

}  // namespace

void RecordingCallback::Callback(int code, const std::string& data) {
  {
    const std::scoped_lock lock(mutex_);
    replies_.push_back({code, data, std::this_thread::get_id()});
  }
  // Notified after the lock is released, so a woken waiter can take the mutex at once.
  arrived_.notify_all();
}

NativeReply RecordingCallback::Next() {
  std::unique_lock lock(mutex_);
  // The predicate covers a reply that came before the wait began, as well as spurious wake-ups.
  arrived_.wait_for(lock, std::chrono::seconds(2), [this] { return !replies_.empty(); });
  if (replies_.empty()) return {};
  NativeReply next = replies_.front();
  replies_.erase(replies_.begin());
  return next;
}

bool RecordingCallback::Idle() {
  std::unique_lock lock(mutex_);
  // A reply ends the wait early and stays in the list; true means 50 ms passed with none to take.
  arrived_.wait_for(lock, std::chrono::milliseconds(50), [this] { return !replies_.empty(); });
  return replies_.empty();
}

// signIn_ and callback_ are declared before harness_, so both exist whenever the harness runs this
// function.
PhoneFixture::PhoneFixture(sandbox::SignInAnswer signIn)
    : signIn_(signIn), harness_(BuildFolder(), [this] {
        *simulatedPhone = std::make_unique<sandbox::SimulatedPhone>(
            sandbox::PhoneSetup{.bundleId = "com.quillmoor.game",
                                .dataDir = harness_.dataDir.path(),
                                .signIn = signIn_});
        callback_ = std::make_shared<RecordingCallback>();
        platform::CurrentPhone().javaBridge->Init(callback_);
        Scenes::Register("Empty", [](SceneBuilder& scene) { scene.AddRoot("Game"); });
        Scenes::Load("Empty");
      }) {
  harness_.Step();
}

sandbox::SimulatedPhone& PhoneFixture::phone() { return **simulatedPhone; }

Object* PhoneFixture::FindButton(std::string_view caption) { return test::PhoneButton(caption); }

void PhoneFixture::TapButton(std::string_view caption) {
  // Let a sheet that was just shown rise into place first.
  harness_.Run(0.3);
  Object* button = FindButton(caption);
  // ASSERT leaves only this function; the calling test carries on with the failure recorded.
  ASSERT_TRUE(button) << "no button \"" << caption << "\"";
  harness_.Tap(*button);
}

bool PhoneFixture::Shows(std::string_view text) {
  Object* overlay = Scenes::Find("PhoneOverlay");
  if (!overlay) return false;
  for (const Ref<Label>& label : overlay->FindAllBelow<Label>()) {
    // The text must match in full, and a label hidden by itself or by a parent does not count.
    if (label->text() == text && label->object().activeInHierarchy()) return true;
  }
  return false;
}

}  // namespace test
