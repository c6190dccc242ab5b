#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "platform/java_bridge.h"
#include "sandbox/simulated_phone.h"
#include "tests/support/harness.h"

namespace test {

/// What the native layer sent back, with the thread that sent it.
struct NativeReply {
  int code = 0;
  std::string data;
  std::thread::id thread;
};

/// The app's side of the Java callback, which keeps every reply.
class RecordingCallback : public platform::JavaCallback {
 public:
  void Callback(int code, const std::string& data) override;
  /// Waits a little for the next reply that is not taken yet; a reply of code 0 when none comes.
  NativeReply Next();
  bool Idle();

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<NativeReply> replies_;
};

/// A simulated phone on the shipped assets, over an empty scene, booted again at every launch.
class PhoneFixture {
 public:
  explicit PhoneFixture(sandbox::SignInAnswer signIn = sandbox::SignInAnswer::Ask);

  sandbox::SimulatedPhone& phone();
  Harness& harness() { return harness_; }
  /// The callback of the current launch.
  RecordingCallback& replies() { return *callback_; }

  /// The button of the phone's overlay with that caption; null without one.
  engine::Object* FindButton(std::string_view caption);
  /// Taps it, and fails the test where there is none.
  void TapButton(std::string_view caption);
  /// Whether the overlay shows a label with that text.
  bool Shows(std::string_view text);

 private:
  sandbox::SignInAnswer signIn_;
  std::shared_ptr<RecordingCallback> callback_;
  Harness harness_;
};

}  // namespace test
