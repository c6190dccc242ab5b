#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/service.h"
#include "engine/draw/sprite.h"
#include "engine/flow/task.h"

namespace engine {

class TextureCache;
struct Rig;

/// The awaitable of a load: it waits for the next frame, then gives the asset or throws.
template <class T>
class Loading : public NextFrame {
 public:
  Loading(T (*get)(const std::string&), std::string path) : get_(get), path_(std::move(path)) {}
  T await_resume() const { return get_(path_); }

 private:
  T (*get_)(const std::string&);
  std::string path_;
};

/// The baked assets, by paths such as "Assets/Res/UI.spriteatlasv2". What it returns lasts for the
/// run. An asset that is missing or damaged throws an error that names its path.
class Assets : public Service<Assets> {
 public:
  /// `root` is the folder that holds "Assets" and "StreamingAssets".
  explicit Assets(std::filesystem::path root);
  ~Assets();

  static std::string GetText(const std::string& path);
  static const Atlas& GetAtlas(const std::string& path);
  static const Sprite& GetPicture(const std::string& path);
  static const Rig& GetRig(const std::string& path);
  static const AudioClip& GetAudio(const std::string& path);

  static Loading<std::string> LoadText(std::string path) { return {GetText, std::move(path)}; }
  static Loading<const Atlas&> LoadAtlas(std::string path) { return {GetAtlas, std::move(path)}; }
  static Loading<const Sprite&> LoadPicture(std::string path) {
    return {GetPicture, std::move(path)};
  }

  /// Frees the pixels of the pictures that the next frame does not show. They come back when they
  /// are drawn again; atlases always stay.
  static Task UnloadUnused();

  static std::filesystem::path streamingAssetsDir() { return Current().root_ / "StreamingAssets"; }

  /// After a frame was drawn: keeps the atlases, uploads one of their pages ahead of its first use
  /// in each frame after the first, and serves `UnloadUnused`.
  void Maintain(TextureCache& textures);

 private:
  Atlas ReadAtlas(const std::string& path);
  Sprite ReadPicture(const std::string& path);

  std::filesystem::path root_;
  std::list<Texture> atlasPages_;
  std::list<Texture> pictureTextures_;
  std::map<std::string, std::unique_ptr<Atlas>> atlases_;
  std::map<std::string, std::unique_ptr<Sprite>> pictures_;
  std::map<std::string, std::unique_ptr<Rig>> rigs_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  bool unloadWanted_ = false;
  bool drawnBefore_ = false;
};

}  // namespace engine
