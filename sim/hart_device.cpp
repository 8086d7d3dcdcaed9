/*
 * One simulated HART device, whose initial data follows entirely from its address, so equal
 * addresses start as equal devices. Response builds a command's answer from two status bytes and
 * data, computing measurements from the caller's tick. Write replaces stored fields that later
 * responses return, and cuts or pads tags, texts and dates to fixed lengths so that the responses
 * keep their sizes.
 */
#include "sim/hart_device.h"

#include <cmath>
#include <cstring>

namespace jqx::sim {
namespace {

constexpr std::uint8_t kUnitCelsius = 32;
constexpr std::uint8_t kUnitPercent = 57;
constexpr std::uint8_t kNotImplemented = 64;

// Sends the float's bits high byte first: 100.0f becomes 42 C8 00 00.
void AppendFloat(Bytes& out, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

Bytes Resized(const Bytes& data, std::size_t size) {
  Bytes result(data.begin(), data.begin() + static_cast<long>(std::min(data.size(), size)));
  result.resize(size, 0);
  return result;
}

// The text is zero-filled to 32 bytes: address 5 gives 23 characters and nine zeros.
Bytes LongTag(int address) {
  const std::string text = "Simulated transmitter " + std::to_string(address);
  return Resized(Bytes(text.begin(), text.end()), 32);
}

}  // namespace

// Keeps the low six bits of each character, four characters to three bytes: "TT-1" becomes 51 4B
// 71. Short text is filled up with spaces and long text is cut. Give bytes as a multiple of three,
// since a remainder stays zero.
Bytes PackAscii(const std::string& text, std::size_t bytes) {
  Bytes packed(bytes, 0);
  const std::size_t characters = bytes / 3 * 4;
  for (std::size_t i = 0; i < characters; ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    const unsigned code = static_cast<unsigned char>(c) & 0x3F;
    const std::size_t bit = i * 6;
    for (int b = 5; b >= 0; --b) {
      if (code & (1u << b)) {
        // Bits are counted from the top of the first byte: the second character's top bit is
        // position 6, mask 0x02 of byte 0.
        const std::size_t position = bit + static_cast<std::size_t>(5 - b);
        packed[position / 8] |= static_cast<std::uint8_t>(0x80 >> (position % 8));
      }
    }
  }
  return packed;
}

HartDevice::HartDevice(int address)
    : address_(address),
      manufacturer_(address % 2 ? 0x11 : 0x26),
      deviceType_(static_cast<std::uint8_t>(0x20 + address)),
      deviceId_(0x100000u + static_cast<std::uint32_t>(address) * 0x101u),
      tag_(PackAscii("TT-" + std::to_string(address), 6)),
      descriptor_(PackAscii("SIMULATED DEVICE", 12)),
      date_({16, 12, 126}),
      message_(PackAscii("GATEWAY SIMULATOR", 24)),
      assembly_({0x00, 0x30, static_cast<std::uint8_t>(address)}),
      longTag_(LongTag(address)) {}

float HartDevice::PrimaryValue(unsigned tick) const {
  // Swings by 2.5 around 20 plus the address, starting at the middle: address 3 starts at 23 and
  // stays between 20.5 and 25.5, repeating about every 63 ticks.
  return 20.0f + static_cast<float>(address_) + 2.5f * std::sin(static_cast<float>(tick) / 10.0f);
}

Bytes HartDevice::Identity() const {
  Bytes data = {254,
                manufacturer_,
                deviceType_,
                5,
                7,
                1,
                3,
                0x08,
                0,
                static_cast<std::uint8_t>(deviceId_ >> 16),
                static_cast<std::uint8_t>(deviceId_ >> 8),
                static_cast<std::uint8_t>(deviceId_),
                5,
                4,
                0,
                1,
                0,
                0,
                manufacturer_,
                0,
                manufacturer_,
                1};
  return data;
}

Bytes HartDevice::Response(int hartCommand, unsigned tick) const {
  Bytes data = {0, 0};  // response code, device status
  const float pv = PrimaryValue(tick);
  // The range is 0 to 100, the same limits that command 15 reports, so 25 degrees gives 25 percent
  // and a current of 8.
  const float percent = (pv - 0.0f) / 100.0f * 100.0f;
  const float current = 4.0f + 16.0f * percent / 100.0f;
  switch (hartCommand) {
    case 0:
    case 11:
    case 21:
      Append(data, Identity());
      break;
    case 1:
      data.push_back(kUnitCelsius);
      AppendFloat(data, pv);
      break;
    case 2:
      AppendFloat(data, current);
      AppendFloat(data, percent);
      break;
    case 3:
      AppendFloat(data, current);
      // Four values, each after its unit: the primary value, the percentage, then the primary
      // value plus 2 and plus 3. With the status bytes and the current this makes 26 bytes.
      for (int v = 0; v < 4; ++v) {
        data.push_back(v == 1 ? kUnitPercent : kUnitCelsius);
        AppendFloat(data, v == 1 ? percent : pv + static_cast<float>(v));
      }
      break;
    case 6:
    case 7:
      data.insert(data.end(), {static_cast<std::uint8_t>(address_), loopMode_});
      break;
    case 8:
      data.insert(data.end(), {64, 0, 0, 0});
      break;
    case 12:
    case 17:
      Append(data, message_);
      break;
    case 13:
    case 18:
      Append(data, tag_);
      Append(data, descriptor_);
      Append(data, date_);
      break;
    case 14:
      Append(data, {0x00, 0x12, static_cast<std::uint8_t>(address_), kUnitCelsius});
      AppendFloat(data, 150.0f);
      AppendFloat(data, -40.0f);
      AppendFloat(data, 5.0f);
      break;
    case 15:
      data.insert(data.end(), {0, 0, kUnitCelsius});
      AppendFloat(data, 100.0f);
      AppendFloat(data, 0.0f);
      AppendFloat(data, 0.5f);
      data.insert(data.end(), {0, 250, 1});
      break;
    case 16:
    case 19:
      Append(data, assembly_);
      break;
    case 20:
    case 22:
      Append(data, longTag_);
      break;
    case 38:
      data.insert(data.end(), {0, 1});
      break;
    case 48:
      data.resize(data.size() + 25, 0);
      break;
    default:
      // An unknown command gets the two status bytes alone, with the first one set.
      data[0] = kNotImplemented;
      break;
  }
  return data;
}

// What is written here is read back by other commands as well: 17 by 12, 18 by 13, 19 by 16 and 22
// by 20. False means the command writes nothing.
bool HartDevice::Write(int hartCommand, const Bytes& data) {
  switch (hartCommand) {
    case 6:
      // Only the second byte is used; the first, where the response carries the address, is
      // ignored, so the device cannot be moved.
      if (data.size() > 1) loopMode_ = data[1];
      return true;
    case 17:
      message_ = Resized(data, 24);
      return true;
    case 18:
      // Bytes 0 to 5 are the tag, 6 to 17 the descriptor and 18 to 20 the date. Parts missing from
      // short data become zeros instead of keeping their old contents: six bytes set the tag and
      // clear the other two.
      tag_ = Resized(data, 6);
      descriptor_ = Resized(data.size() > 6 ? Bytes(data.begin() + 6, data.end()) : Bytes{}, 12);
      date_ = Resized(data.size() > 18 ? Bytes(data.begin() + 18, data.end()) : Bytes{}, 3);
      return true;
    case 19:
      assembly_ = Resized(data, 3);
      return true;
    case 22:
      longTag_ = Resized(data, 32);
      return true;
    default:
      return false;
  }
}

}  // namespace jqx::sim
