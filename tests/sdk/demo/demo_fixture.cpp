/*
 * Launches the demonstration scene against a simulated phone and gives tests helpers that press,
 * wait and read results. The constructor hands the harness a launch function that builds the
 * phone, points the SDK settings at its server and then loads the scene. The phone lives in a
 * static of this file, so its accessor needs a launch to have run first. The helpers look objects
 * up by name or caption at the time of the call, and waiting goes through RunUntil.
 */
#include "tests/sdk/demo/demo_fixture.h"

#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/core/kelm_toast.h"
#include "tests/support/sandbox_events.h"

namespace test {

using engine::Object;
using engine::Scenes;
using Json = nlohmann::ordered_json;

namespace {

engine::RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> simulatedPhone;

// Searches depth first, the object itself before its children, so of several objects with one name
// the first in child order wins. Inactive objects are found too.
Object* FindNamed(Object& object, std::string_view name) {
  if (object.name() == name) return &object;
  for (int i = 0; i < object.childCount(); ++i) {
    if (Object* found = FindNamed(object.child(i), name)) return found;
  }
  return nullptr;
}

/// Whether the object's middle lies well inside the visible part of the list.
bool InView(const Object& list, const Object& object) {
  const float y = object.worldPosition().y;
  const float middle = list.worldPosition().y;
  // Keeps the object a full height of its own away from the point where its middle would meet the
  // edge. With a list 600 high and an object 80 high, half is 300 - 80 = 220, so the object's far
  // edge stays at least 40 inside. An object at least half as high as the list never counts as in
  // view.
  const float half = list.size().y / 2 - object.size().y;
  return y > middle - half && y < middle + half;
}

}  // namespace

// setup_ is declared before harness, so it is already filled when the harness receives a function
// that reads it.
DemoFixture::DemoFixture(sandbox::PhoneSetup setup)
    : setup_(std::move(setup)), harness(BuildFolder(), [this] {
        const Json shipped =
            Json::parse(engine::ReadFile(BuildFolder() / "Assets" / "settings.json"));
        // Works on a copy, since the function runs at every launch and would otherwise append the
        // log entry to setup_ again each time.
        sandbox::PhoneSetup phoneSetup = setup_;
        phoneSetup.bundleId = shipped["bundle_id"];
        phoneSetup.dataDir = engine::Application::dataDir();
        phoneSetup.xxteaKey = shipped["sdk"]["xxtea_key"];
        phoneSetup.secretKey = shipped["sdk"]["secret_key"];
        phoneSetup.remoteConfig.emplace_back("KELM_ENABLE_LOG", "1");
        *simulatedPhone = std::make_unique<sandbox::SimulatedPhone>(phoneSetup);
        // The server's address exists only once the phone is built, and the scene is loaded after
        // the settings are in place. Both sides take their keys from the same shipped file.
        Kelm::KelmSdkSettings::Current() = {.baseUrl = (*simulatedPhone)->serverUrl(),
                                            .xxteaKey = shipped["sdk"]["xxtea_key"],
                                            .secretKey = shipped["sdk"]["secret_key"],
                                            .appSalt = shipped["sdk"]["app_salt"],
                                            .sdkSalt = shipped["sdk"]["sdk_salt"]};
        Scenes::Register(Kelm::KelmDemoScene::SCENE, Kelm::KelmDemoScene::BuildScene);
        Scenes::Load(Kelm::KelmDemoScene::SCENE);
      }) {
  // Until the remote configuration, and with it the debug log, is active.
  harness.Run(1);
}

sandbox::SimulatedPhone& DemoFixture::phone() { return **simulatedPhone; }

Kelm::KelmDemoScene& DemoFixture::demo() {
  return Scenes::Find("Canvas")->Get<Kelm::KelmDemoScene>();
}

Kelm::KelmLoginDemoView& DemoFixture::loginView() { return *demo().mLoginDemoView; }

Object& DemoFixture::Find(std::string_view name) {
  Object* found = FindNamed(*Scenes::Find("Canvas"), name);
  if (!found) throw std::out_of_range("the demonstration screen has no " + std::string(name));
  return *found;
}

void DemoFixture::Press(std::string_view name) {
  Object& target = Find(name);
  Object& list = Find("List");
  // Objects outside the list, such as the panel's buttons, are tapped where they are.
  if (FindNamed(list, name)) {
    // A notch at a time, each left to glide to its end, so that none carries the target past.
    for (int i = 0; i < 40 && !InView(list, target); ++i) {
      const bool below = target.worldPosition().y < list.worldPosition().y;
      harness.Wheel(list.worldPosition(), below ? -1.0f : 1.0f);
      harness.Run(1.2);
    }
    // A failed assertion leaves only this method: the tap is skipped, but the calling test goes
    // on.
    ASSERT_TRUE(InView(list, target)) << name << " can't be scrolled into view";
  }
  harness.Tap(target);
}

void DemoFixture::PressOnPhone(std::string_view caption, const char* root) {
  // Returns null while the root or the button is absent or hidden, so that it can be polled until
  // the sheet appears.
  auto find = [caption, root]() -> Object* {
    Object* overlay = Scenes::Find(root);
    if (!overlay) return nullptr;
    for (const engine::Ref<engine::Button>& button : overlay->FindAllBelow<engine::Button>()) {
      const engine::Label* label = button->object().FindBelow<engine::Label>();
      if (label && label->text() == caption && button->object().activeInHierarchy()) {
        return &button->object();
      }
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return find() != nullptr; })) << "no button \"" << caption << "\"";
  harness.Run(0.3);  // Until its sheet has risen.
  harness.Tap(*find());
}

bool DemoFixture::RunUntil(const std::function<bool()>& done) {
  return harness.RunUntil(
      [&] {
        // The condition runs again after every pause, so one that takes log lines sees only new
        // lines each time.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        return done();
      },
      10);
}

std::string DemoFixture::PhoneToast() {
  Object* overlay = Scenes::Find("PhoneOverlay");
  Object* toast = overlay ? overlay->Find("Toast/Text") : nullptr;
  return toast ? toast->Get<engine::Label>().text() : "";
}

std::string DemoFixture::SceneToast() {
  const Kelm::KelmToast* toast = Kelm::KelmToast::instance();
  // A hidden toast reads as empty even if its label still holds a text.
  if (!toast || !toast->object().activeInHierarchy() || !toast->toastText) return "";
  return toast->toastText->text();
}

std::vector<std::string> DemoFixture::Logged(engine::LogLevel level) {
  return harness.log.Take(level);
}

std::vector<Json> DemoFixture::Events(std::string_view name) const {
  std::vector<Json> found;
  for (Json& event : test::SandboxEvents(harness.dataDir.path())) {
    if (event["name"] == name) found.push_back(std::move(event));
  }
  return found;
}

}  // namespace test
