/*
 * Sends the caller's bytes as they stand and returns what arrives; an empty result can follow a
 * failed write, which message then explains.
 */
#include "link/pass_through.h"

#include "model/result_codes.h"

namespace jqx {
namespace {

constexpr std::size_t kMaxReply = 1024;

}  // namespace

Bytes ExchangePassThrough(Link& link, const Bytes& frame, std::string* message) {
  std::size_t written = 0;
  if (WriteRaw(link, frame, written) != kResultOk) {
    if (message) *message = WithLostCause(kWritePortFailed, link);
    return {};
  }
  return ReadAvailable(link, kMaxReply);
}

}  // namespace jqx
