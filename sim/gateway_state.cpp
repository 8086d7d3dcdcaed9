/*
 * Requests are answered from state held in memory. Handle first runs the stored command records
 * against their devices, which refreshes data memory, and then chooses a branch by the frame's
 * first byte. Configuration writes land in the same fields that the read requests copy from.
 * Devices are created on first use and kept, so data written to them shows up in later responses.
 * The image is saved and loaded as text, one key and its hex digits per line.
 */
#include "sim/gateway_state.h"

#include <fstream>
#include <sstream>

namespace jqx::sim {
namespace {

constexpr std::size_t kBasicPayload = 11;
constexpr std::size_t kRecordPayload = 14;
constexpr std::size_t kMemoryReadLength = 64;

// High byte first: 0x01 0x2C gives 300.
int Address(const Bytes& frame, std::size_t at) {
  return frame[at] * 256 + frame[at + 1];
}

// The result has exactly count bytes, with zeros for whatever lies past the end of data: bytes {1,
// 2, 3} from 2 with count 3 give {3, 0, 0}.
Bytes Slice(const Bytes& data, std::size_t first, std::size_t count) {
  Bytes out(count, 0);
  for (std::size_t i = 0; i < count && first + i < data.size(); ++i) out[i] = data[first + i];
  return out;
}

// Copies frame bytes from up to, but not including, to. What would pass the end of target is
// dropped: a write at 4998 into 5000 bytes keeps two.
void Store(Bytes& target, std::size_t first, const Bytes& frame, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && first + (i - from) < target.size(); ++i) {
    target[first + (i - from)] = frame[i];
  }
}

std::string Hex(const Bytes& data) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t b : data) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

bool FromHex(const std::string& text, Bytes& data) {
  data.clear();
  if (text.size() % 2) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::string pair = text.substr(i, 2);
    // Checked before std::stoi, which would also accept a sign or leading blanks.
    if (pair.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) return false;
    data.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  return true;
}

}  // namespace

GatewayState::GatewayState()
    : fieldbus({0, 5, 0, 0, 0, 1, 0, 1, 3, 1}), hart({0, 0, 1, 1, 0, 1, 0, 3, 0, 0}) {}

HartDevice& GatewayState::DeviceAt(int address) {
  // An existing device is returned unchanged; a new one is built only for an address not seen
  // before.
  return devices_.try_emplace(address, address).first->second;
}

Bytes GatewayState::ReadRecord(int index) const {
  if (index < 0 || index >= static_cast<int>(records.size())) return Bytes(kRecordPayload, 0);
  return Slice(records[static_cast<std::size_t>(index)], 0, kRecordPayload);
}

// The gateway polls its devices and keeps each basic command's response
// (status bytes and data) in receive memory.
void GatewayState::PollDevices() {
  // Time for the devices is counted in requests, so their measured values move only when a request
  // arrives.
  ++tick_;
  for (const Bytes& record : records) {
    // Skips records that are too short to hold a command, including the empty ones that fill gaps
    // in the sequence, and full ones whose byte 11 is 1.
    if (record.size() < kBasicPayload || (record.size() >= kRecordPayload && record[11] == 1)) {
      continue;
    }
    const Bytes response = DeviceAt(record[2]).Response(record[3], tick_);
    const int address = Address(record, 5);
    // Bytes 5 and 6 give the memory address and byte 7 the most bytes to store. With 0x03 0xE8
    // 0x06, a seven-byte response leaves its first six bytes at 1000 to 1005.
    Store(memory, static_cast<std::size_t>(address), response, 0,
          std::min<std::size_t>(record[7], response.size()));
  }
  requests_ = (requests_ + 1) % 256;
  responses_ = (responses_ + 1) % 256;
  busState_ = (busState_ + 1) % 4;
}

Bytes GatewayState::CommandData(int index) {
  if (index < 0 || index >= static_cast<int>(records.size())) return Reply(0x07, {0, 0});
  const Bytes& record = records[static_cast<std::size_t>(index)];
  Bytes payload = {0, static_cast<std::uint8_t>(index)};
  // Uses the tick of the poll just made, so the measured values match those the poll stored.
  const Bytes response = DeviceAt(record[2]).Response(record[3], tick_);
  payload.insert(payload.end(), response.begin(), response.end());
  return Reply(0x07, payload);
}

bool GatewayState::WriteDeviceData(int index, const Bytes& data) {
  if (index < 0 || index >= static_cast<int>(records.size())) return false;
  const Bytes& record = records[static_cast<std::size_t>(index)];
  return DeviceAt(record[2]).Write(record[3], data);
}

Bytes GatewayState::Handle(const Bytes& request) {
  const std::uint8_t type = request[0];
  const std::size_t size = request.size();
  // Polling comes before the switch, so a memory read sees fresh values, while a record stored by
  // this request first runs with the next one.
  PollDevices();
  switch (type) {
    case 0x01:
      return Reply(0x01, {static_cast<std::uint8_t>(identity.deviceType),
                          static_cast<std::uint8_t>(identity.major),
                          static_cast<std::uint8_t>(identity.minor)});
    case 0x4F:
      // Empties the records and the byte area only; the fieldbus and HART blocks and data memory
      // stay.
      if (size > 3 && request[2] == 1) {
        records.clear();
        std::fill(area.begin(), area.end(), 0);
      }
      return Reply(0x4F, {});
    case 0x42:
      fieldbus = Slice(request, 2, 10);
      return Acknowledge(type);
    case 0x60:
      return Reply(0x60, fieldbus);
    case 0x43:
      hart = Slice(request, 2, 10);
      return Acknowledge(type);
    case 0x03:
      return Reply(0x03, hart);
    case 0x44: {
      const std::size_t sequence = request[3];
      // The sequence number is the index, so records may arrive in any order. Number 5 sent first
      // makes six entries, the first five empty. The stored payload starts at request byte 2 and
      // leaves out the frame's last byte, so record byte n is request byte n + 2.
      if (records.size() <= sequence) records.resize(sequence + 1);
      records[sequence] = Slice(request, 2, size - 3);
      return Acknowledge(type);
    }
    case 0x04:
      return Reply(0x04, ReadRecord(size > 3 ? request[3] : 0));
    case 0x49:
      if (size >= 7)
        Store(area, static_cast<std::size_t>(Address(request, 3)), request, 6, size - 1);
      return Acknowledge(type);
    case 0x09: {
      Bytes payload = {0};
      const Bytes data = Slice(area, static_cast<std::size_t>(Address(request, 3)), request[5]);
      payload.insert(payload.end(), data.begin(), data.end());
      return Reply(0x09, payload);
    }
    case 0x48:
      if (size >= 6)
        Store(memory, static_cast<std::size_t>(Address(request, 3)), request, 5, size - 1);
      return Acknowledge(type);
    case 0x08: {
      Bytes payload = {request[3], request[4]};
      const Bytes data =
          Slice(memory, static_cast<std::size_t>(Address(request, 3)), kMemoryReadLength);
      payload.insert(payload.end(), data.begin(), data.end());
      return Reply(0x08, payload);
    }
    case 0x05:
      return Reply(0x05,
                   {static_cast<std::uint8_t>(busState_), static_cast<std::uint8_t>(requests_),
                    static_cast<std::uint8_t>(responses_), static_cast<std::uint8_t>(errors_)});
    case 0x06:
      return Reply(0x06, Bytes(records.size(), 1));
    case 0x45:
      // This follows the poll, which counts again on the next request: a status request sent right
      // after the reset reports 1 for requests and responses.
      requests_ = responses_ = errors_ = 0;
      return Acknowledge(type);
    case 0x07:
      return CommandData(size > 3 ? request[3] : 0);
    case 0x47:
      // The acknowledgement does not depend on whether a record or device took the data.
      WriteDeviceData(size > 3 ? request[3] : -1, Slice(request, 4, size > 5 ? size - 5 : 0));
      return Acknowledge(type);
    case 0x4B: {
      // Pass-through: the bytes sent come back as if a device answered.
      Bytes reply;
      // The reply carries the bytes kept from the previous pass-through request, and this
      // request's bytes are kept for the next. Sending A B and then C gives a count of 0 first,
      // then a count of 2 with A B.
      reply.reserve(passThrough_.size() + 2);
      reply.push_back(0x4B);
      reply.push_back(static_cast<std::uint8_t>(passThrough_.size()));
      reply.insert(reply.end(), passThrough_.begin(), passThrough_.end());
      passThrough_ = size > 4 ? Bytes(request.begin() + 3, request.end() - 1) : Bytes{};
      return reply;
    }
    default:
      return {};
  }
}

bool GatewayState::SaveImage(const std::string& path, std::string* error) const {
  std::ofstream out(path);
  out << "fieldbus " << Hex(fieldbus) << "\nhart " << Hex(hart) << '\n';
  for (const Bytes& record : records) out << "record " << Hex(record) << '\n';
  out << "area " << Hex(area) << '\n';
  // Closing before the test flushes the last bytes, so a failure there is reported too.
  out.close();
  if (!out && error) *error = "cannot write " + path;
  return static_cast<bool>(out);
}

bool GatewayState::LoadImage(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  // Lines are read into a separate object, so a damaged image leaves this state untouched. Only
  // the image fields are taken over at the end; memory, devices and counters stay as they are.
  GatewayState loaded;
  loaded.records.clear();
  std::string key;
  std::string hex;
  while (in >> key >> hex) {
    Bytes data;
    if (!FromHex(hex, data)) {
      if (error) *error = "damaged image line: " + key;
      return false;
    }
    // Blocks are cut or zero-filled to their fixed sizes, unknown keys are ignored, and a block
    // without a line gets its default from the constructor.
    if (key == "fieldbus") loaded.fieldbus = Slice(data, 0, 10);
    if (key == "hart") loaded.hart = Slice(data, 0, 10);
    if (key == "record") loaded.records.push_back(data);
    if (key == "area") loaded.area = Slice(data, 0, loaded.area.size());
  }
  fieldbus = loaded.fieldbus;
  hart = loaded.hart;
  records = loaded.records;
  area = loaded.area;
  return true;
}

}  // namespace jqx::sim
