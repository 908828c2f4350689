#pragma once

#include <string>

#include "framework/core/CRefCount.h"
#include "platform/Engine.h"

namespace GF::HGENS {

// One texture file and its engine texture: path + ".png" through the engine's loader, else
// path + ".jp2" (JPEG-2000 colour) with the alpha of the GIF mask "m_" + file + ".gif".
class CTexture : public GF::CRefCount {
 public:
  CTexture(std::string name, std::string path);
  ~CTexture() override;
  CTexture(const CTexture&) = delete;
  CTexture& operator=(const CTexture&) = delete;

  // Loads the file when no engine texture is held yet; true when one is held afterwards.
  // A missing or corrupt file logs "Can't load" with its ".jp2" name. A failed load is not
  // tried again until Free: a damaged file would be read and inflated on every request.
  bool Load();
  // Frees the engine texture and forgets a failed load; the next Load reads the file again.
  void Free();

  EngineTexture GetTexture() const { return m_texture; }
  // Whether the last Load failed (and Load will not try again until Free).
  bool HasFailed() const { return m_failed; }
  const std::string& GetName() const { return m_name; }
  const std::string& GetPath() const { return m_path; }
  // The file the picture is read from: the ".jp2" when only that one is there, else the
  // ".png".
  std::string GetFileName() const;

  // The mask file of a path: "m_" before the file part (after the last backslash), ".gif".
  static std::string MaskName(const std::string& path);

 private:
  EngineTexture LoadJp2();

  Engine* m_engine;
  EngineTexture m_texture = 0;
  bool m_failed = false;
  std::string m_name;
  std::string m_path;  // without extension: "Texture\12", "Font\3\3_000"
};

}  // namespace GF::HGENS
