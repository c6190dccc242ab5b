/*
 * Turns each signing certificate the platform reports into a digest written as hexadecimal pairs,
 * and asks the same platform object about Google Play services. GetSHA1 goes through
 * GetFingerprint, which passes each raw digest to DigestText. A missing platform object or a
 * failed certificate read ends as an empty result, so a caller can't tell either from an app
 * without certificates.
 */
#include "sdk/core/kelm_app_signature_util.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/crypto/digest.h"
#include "platform/android_system.h"
#include "platform/phone.h"
#include "sdk/core/kelm_convert_utils.h"
#include "sdk/core/kelm_debugger.h"

namespace Kelm {
namespace {

std::string DigestText(const std::string& digest) {
  const std::string hex = KelmConvertUtils::BytesToHexString(digest, true);
  std::string text;
  // Takes one byte's two digits at a time and puts the colon before each pair but the first: the
  // bytes 0xAB 0xCD give "AB:CD".
  for (size_t i = 0; i < hex.size(); i += 2) {
    if (i) text += ':';
    text += hex.substr(i, 2);
  }
  return text;
}

}  // namespace

std::string KelmAppSignatureUtil::GetSHA1() {
  const std::vector<std::string> fingerprints = GetFingerprint("SHA1");
  return fingerprints.empty() ? std::string() : fingerprints.front();
}

std::vector<std::string> KelmAppSignatureUtil::GetFingerprint(const std::string& type) {
  const platform::AndroidSystem* system = platform::CurrentPhone().system;
  if (!system) {
    KelmDebugger::LogError("packageManager is null");
    return {};
  }
  std::vector<std::string> certificates;
  try {
    certificates = system->SigningCertificates();
  } catch (const std::exception& error) {
    engine::Log::Error("error , e : {}", error.what());
    return {};
  }
  std::vector<std::string> fingerprints;
  for (const std::string& certificate : certificates) {
    // The type must match exactly, case included: "sha1" adds nothing.
    if (type == "MD5") fingerprints.push_back(DigestText(engine::Md5(certificate)));
    if (type == "SHA1") fingerprints.push_back(DigestText(engine::Sha1(certificate)));
    if (type == "SHA256") fingerprints.push_back(DigestText(engine::Sha256(certificate)));
  }
  return fingerprints;
}

bool KelmGoogleServerUtils::IsGooglePlayServicesAvailable() {
  const platform::AndroidSystem* system = platform::CurrentPhone().system;
  return system && system->GooglePlayServicesAvailability(MINIMUM_VERSION_CODE) == 0;
}

}  // namespace Kelm
