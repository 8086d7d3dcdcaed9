/*
 * Carries serial data over a Telnet connection and sets up the remote port. Incoming bytes pass
 * through a state machine that keeps data in decoded_, answers option requests and records which
 * settings the server confirmed; reads are served from decoded_ first. Outgoing data is escaped,
 * while Telnet commands go out as they are. Negotiate comes before any data, and its wait loop
 * relies on the same state machine to set confirmed_ and refused_.
 */
#include "transport/telnet_com_port.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace jqx {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kIac = 255;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kDo = 253;
constexpr std::uint8_t kWont = 252;
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kSb = 250;
constexpr std::uint8_t kSe = 240;
constexpr std::uint8_t kBinary = 0;
constexpr std::uint8_t kSuppressGoAhead = 3;
constexpr std::uint8_t kComPort = 44;
// COM port control commands from the client; the server answers each with
// the command plus 100.
constexpr std::uint8_t kSetBaudRate = 1;
constexpr std::uint8_t kSetDataSize = 2;
constexpr std::uint8_t kSetParity = 3;
constexpr std::uint8_t kSetStopSize = 4;
constexpr std::uint8_t kSetControl = 5;
constexpr std::uint8_t kServerOffset = 100;
constexpr std::uint32_t kBaudRate = 19200;
constexpr std::uint8_t kParityNone = 1;
constexpr std::uint8_t kOneStopBit = 1;
constexpr std::uint8_t kNoFlowControl = 1;
// Bit n stands for command n: 2 + 4 + 8 + 16 = 0x1E. Flow control, command 5, is sent but has no
// bit, so its answer is not waited for.
constexpr int kAllSettings = 0x1E;  // bits 1 to 4: baud rate, data size, parity, stop size
constexpr int kNegotiationMs = 2000;

Bytes SetCommand(std::uint8_t command, const Bytes& value) {
  Bytes bytes = {kIac, kSb, kComPort, command};
  for (std::uint8_t byte : value) {
    bytes.push_back(byte);
    // A lone 255 in the value would be taken for the start of a command, so it is doubled.
    if (byte == kIac) bytes.push_back(kIac);
  }
  bytes.insert(bytes.end(), {kIac, kSe});
  return bytes;
}

}  // namespace

bool TelnetComPort::Negotiate(std::string* why) {
  Bytes hello = {kIac, kWill, kBinary,          kIac, kDo,   kBinary, kIac, kWill, kSuppressGoAhead,
                 kIac, kDo,   kSuppressGoAhead, kIac, kWill, kComPort};
  // The baud rate goes out as four bytes, highest first: 19200 is 0x4B00, hence 0, 0, 75, 0.
  const Bytes settings[] = {SetCommand(kSetBaudRate, {kBaudRate >> 24, (kBaudRate >> 16) & 0xFF,
                                                      (kBaudRate >> 8) & 0xFF, kBaudRate & 0xFF}),
                            SetCommand(kSetDataSize, {8}), SetCommand(kSetParity, {kParityNone}),
                            SetCommand(kSetStopSize, {kOneStopBit}),
                            SetCommand(kSetControl, {kNoFlowControl})};
  // Options and settings travel in one write, without waiting for the server to agree to the
  // options first.
  for (const Bytes& setting : settings) hello.insert(hello.end(), setting.begin(), setting.end());
  if (!SendAll(hello)) {
    if (why) *why = "the serial server closed the connection";
    return false;
  }
  // One deadline covers all answers together, 2100 ms with the default allowance, however many
  // pieces they arrive in.
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(kNegotiationMs + NetworkAllowanceMs());
  while (confirmed_ != kAllSettings && !refused_) {
    const int left = MillisecondsUntil(deadline);
    if (left == 0 || WaitFor(POLLIN, left) <= 0) break;
    if (!ReadFromServer()) {
      if (why) *why = "the serial server closed the connection";
      return false;
    }
  }
  if (refused_) {
    if (why) *why = "the serial server does not offer COM port control (RFC 2217)";
    return false;
  }
  if (confirmed_ != kAllSettings) {
    if (why) *why = "the serial server did not confirm the port settings";
    return false;
  }
  return true;
}

bool TelnetComPort::SendAll(const Bytes& bytes) {
  std::size_t written = 0;
  // Calls the base Write by name: this class's own override would double the 255 that starts each
  // command.
  return TcpTransport::Write(bytes.data(), bytes.size(), written);
}

// Doubles each 255 so the server takes it as data: 1, 255, 2 goes out as 1, 255, 255, 2. On
// success written counts the caller's bytes, here 3, not the 4 on the wire.
bool TelnetComPort::Write(const std::uint8_t* data, std::size_t count, std::size_t& written) {
  written = 0;
  Bytes escaped;
  escaped.reserve(count + 4);
  for (std::size_t k = 0; k < count; ++k) {
    escaped.push_back(data[k]);
    if (data[k] == kIac) escaped.push_back(kIac);
  }
  if (!SendAll(escaped)) return false;
  written = count;
  return true;
}

bool TelnetComPort::ReadFromServer() {
  std::uint8_t raw[512];
  for (;;) {
    // The base ReadSome is named to get the raw wire bytes; the override here would decode them
    // before Feed does.
    const long got = TcpTransport::ReadSome(raw, sizeof raw);
    if (got > 0) {
      Feed(raw, static_cast<std::size_t>(got));
      continue;
    }
    // EAGAIN means the socket is drained for now. A result of 0 falls through to the end, since it
    // means the server closed the connection.
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    NoteGone();
    return false;
  }
}

// Decodes byte by byte and keeps its place in state_ between calls, so a command may be split over
// two reads. For example 65, 255, 255, 66 yields the data 65, 255, 66, while 255, 253, 1 yields no
// data but a call of Negotiation with 253 and option 1.
void TelnetComPort::Feed(const std::uint8_t* raw, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint8_t byte = raw[k];
    switch (state_) {
      case State::kData:
        if (byte == kIac) {
          state_ = State::kCommand;
        } else {
          decoded_.push_back(byte);
        }
        break;
      case State::kCommand:
        // Set first, so that a two-byte command without an option is dropped and data resumes
        // after it.
        state_ = State::kData;
        if (byte == kIac) {
          decoded_.push_back(kIac);
        } else if (byte >= kWill && byte <= kDont) {
          command_ = byte;
          state_ = State::kOption;
        } else if (byte == kSb) {
          sub_.clear();
          state_ = State::kSub;
        }
        break;
      case State::kOption:
        Negotiation(command_, byte);
        state_ = State::kData;
        break;
      case State::kSub:
        if (byte == kIac) {
          state_ = State::kSubCommand;
        } else {
          sub_.push_back(byte);
        }
        break;
      case State::kSubCommand:
        if (byte == kSe) {
          Subnegotiation();
          state_ = State::kData;
        } else {
          sub_.push_back(byte);  // IAC IAC inside: one 255
          state_ = State::kSub;
        }
        break;
    }
  }
}

// The options asked for are acknowledged by the server's answers; any other
// option the server offers or asks for is declined.
void TelnetComPort::Negotiation(std::uint8_t command, std::uint8_t option) {
  const bool wanted = option == kBinary || option == kSuppressGoAhead || option == kComPort;
  if (option == kComPort && (command == kDont || command == kWont)) refused_ = true;
  // These options were already put forward by Negotiate; answering the server's agreement again
  // could set off an endless exchange.
  if (wanted) return;
  // DO is declined with WONT and WILL with DONT. DONT and WONT get no reply, as the option is off
  // anyway.
  if (command == kDo) SendAll({kIac, kWont, option});
  if (command == kWill) SendAll({kIac, kDont, option});
}

void TelnetComPort::Subnegotiation() {
  if (sub_.size() < 2 || sub_[0] != kComPort) return;
  // An answer of 101 gives command 1 and sets bit 1, adding 2 to confirmed_. Codes below 101 or
  // above 104, such as notifications, fall outside the range and are ignored.
  const int command = sub_[1] - kServerOffset;
  if (command >= kSetBaudRate && command <= kSetStopSize) confirmed_ |= 1 << command;
}

// Moves up to count bytes out of the front of decoded_; 0 when it is empty. What does not fit
// stays for the next read.
std::size_t TelnetComPort::CopyDecoded(std::uint8_t* data, std::size_t count) {
  const std::size_t n = std::min(count, decoded_.size());
  std::copy(decoded_.begin(), decoded_.begin() + static_cast<long>(n), data);
  decoded_.erase(decoded_.begin(), decoded_.begin() + static_cast<long>(n));
  return n;
}

long TelnetComPort::ReadSome(std::uint8_t* data, std::size_t count) {
  if (decoded_.empty()) {
    std::uint8_t raw[512];
    const long got = TcpTransport::ReadSome(raw, sizeof raw);
    if (got <= 0) return got;
    Feed(raw, static_cast<std::size_t>(got));
    if (decoded_.empty()) {
      // Returning 0 here would look like a closed connection, although only Telnet commands came.
      errno = EAGAIN;
      return -1;
    }
  }
  return static_cast<long>(CopyDecoded(data, count));
}

int TelnetComPort::Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) {
  const std::size_t taken = CopyDecoded(data, count);
  if (taken == count) return static_cast<int>(taken);
  const int more =
      TcpTransport::Read(data + taken, count - taken, interByteMs, taken ? interByteMs : totalMs);
  // A failure after some bytes were taken still delivers those bytes.
  if (more < 0) return taken ? static_cast<int>(taken) : -1;
  return static_cast<int>(taken) + more;
}

int TelnetComPort::QueuedBytes() {
  const bool open = ReadFromServer();
  // Bytes decoded before the server closed remain readable; -1 comes only once they are used up.
  if (!open && decoded_.empty()) return -1;
  return static_cast<int>(decoded_.size());
}

bool TelnetComPort::AwaitInput(int milliseconds) {
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(milliseconds + NetworkAllowanceMs());
  // A readable socket may hold nothing but Telnet commands, so the wait repeats until data is
  // decoded. The fixed deadline keeps such traffic from prolonging it. A closed connection gives
  // -1, which ends the loop with nothing decoded.
  while (QueuedBytes() == 0) {
    const int left = MillisecondsUntil(deadline);
    if (left == 0 || WaitFor(POLLIN, left) <= 0) return false;
  }
  return !decoded_.empty();
}

void TelnetComPort::DiscardInput() {
  // The socket is read through the decoder rather than dropped raw, so option requests are still
  // answered and a half-received command keeps its place in state_.
  ReadFromServer();
  decoded_.clear();
}

}  // namespace jqx
