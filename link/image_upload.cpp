// Reading the configuration image back into a model.
#include "link/image.h"
#include "link/image_transfer.h"
#include "link/protocol.h"
#include "model/hartbus.h"
#include "model/product.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

// Sends a read request and reads its reply of count bytes.
int Request(Link& link, const Bytes& frame, Bytes& reply, std::size_t count) {
  if (const int code = WriteFrame(link, frame); code != kResultOk) return code;
  return ReadReply(link, reply, count);
}

// A read reply with the expected type and a right checksum over all but
// its last byte.
bool Verified(const Bytes& reply, std::uint8_t type) {
  // The reply must not be empty, so callers come here only after Request has succeeded.
  return reply[0] == type && Sum8(reply.data(), reply.size() - 1) == reply.back();
}

int UploadFieldbus(CProfilebus& bus, Link& link) {
  // DecodeFieldbus fills at most the list of one mode, so the rest has to be at its defaults
  // beforehand. A failed read leaves the bus in that state.
  bus.BuildDefault();
  Bytes reply;
  if (const int code =
          Request(link, {kFrameReadFieldbus, 0, kFrameReadFieldbus}, reply, kBlockFrameSize);
      code != kResultOk) {
    return code;
  }
  if (!Verified(reply, kFrameReadFieldbus)) return kResultUploadCheckError;
  DecodeFieldbus(bus, reply);
  return kResultOk;
}

// The byte entries of an advanced record's block: its count, then 4 bytes
// per entry.
int ReadBlock(Link& link, int address, std::vector<UploadedByteEntry>& entries) {
  auto request = [](int at, int count) {
    return MakeFrame(kFrameReadAdvanced,
                     {0, static_cast<std::uint8_t>((at >> 8) & 0xFF),
                      static_cast<std::uint8_t>(at & 0xFF), static_cast<std::uint8_t>(count)});
  };
  Bytes reply;
  // The count is read alone first, because the length of the second reply depends on it. The 5
  // bytes are three of header, the count and the checksum.
  if (const int code = Request(link, request(address, 1), reply, 5); code != kResultOk) {
    return code;
  }
  if (!Verified(reply, kFrameReadAdvanced)) return kResultUploadCheckError;
  const int count = reply[3];
  // The length asked for has to fit one byte: 63 entries need 252, while 64 would need 256.
  if (4 * count > 255) return kResultUploadCheckError;
  if (const int code = Request(link, request(address + 1, 4 * count), reply,
                               4 * static_cast<std::size_t>(count) + 4);
      code != kResultOk) {
    return code;
  }
  if (!Verified(reply, kFrameReadAdvanced)) return kResultUploadCheckError;
  // The copy skips the header but still ends with the checksum, which count keeps out of the
  // entries.
  entries =
      DecodeByteEntries(Bytes(reply.begin() + 3, reply.end()), static_cast<std::size_t>(count));
  return kResultOk;
}

int UploadRecord(CHartbus& bus, Link& link, int index) {
  Bytes reply;
  if (const int code =
          Request(link, MakeFrame(kFrameReadCommand, {0, static_cast<std::uint8_t>(index)}), reply,
                  kRecordFrameSize);
      code != kResultOk) {
    return code;
  }
  // Every record is checked: one flipped bit must not become another
  // command, address or length in the uploaded configuration.
  if (!Verified(reply, kFrameReadCommand)) return kResultUploadCheckError;
  // The positions mirror EncodeAdvancedRecord: payload byte n is reply[n + 2], so the sequence
  // number, payload byte 1, is reply[3]. Addresses are high byte first: 0x01, 0x2C is 300.
  UploadedCommandEx record;
  record.commandIndex = reply[3];
  record.slaveAddress = reply[4];
  record.hartNumber = reply[5];
  record.outputModeCode = reply[6];
  record.receiveStart = reply[7] * 256 + reply[8];
  record.receiveLength = reply[9];
  record.sendStart = reply[10] * 256 + reply[11];
  record.sendLength = reply[12];
  // Any value but 1 means a basic record, whose bytes 14 and 15 are not looked at.
  if (reply[13] != 1) {
    bus.AddUploadedCommand(record);
    return kResultOk;
  }
  record.advanced = true;
  // The entries are fetched before the command is added, so a failed block leaves no half-read
  // command in the bus.
  if (const int code = ReadBlock(link, reply[14] * 256 + reply[15], record.entries);
      code != kResultOk) {
    return code;
  }
  bus.AddUploadedCommandEx(record);
  return kResultOk;
}

int UploadHart(CHartbus& bus, Link& link, const TransferEvents& events) {
  bus.BuildDefault();
  Bytes reply;
  if (const int code = Request(link, MakeFrame(kFrameReadHart, {0}), reply, kBlockFrameSize);
      code != kResultOk) {
    return code;
  }
  if (!Verified(reply, kFrameReadHart)) return kResultUploadCheckError;
  DecodeHart(bus, reply);
  // The count is a single byte, so each index fits the one byte UploadRecord sends. With 0 the
  // upload succeeds without commands.
  const int records = reply[11];
  for (int index = 0; index < records; ++index) {
    // The first failure ends the upload, but commands added before it stay in the bus; the model
    // is complete only on kResultOk.
    if (const int code = UploadRecord(bus, link, index); code != kResultOk) return code;
    if (events.progress) events.progress(index + 1, records);
  }
  return kResultOk;
}

}  // namespace

// The HART part is not touched, not even set to defaults, when the fieldbus block fails.
int UploadProduct(CProductZP480& product, Link& link, const TransferEvents& events) {
  if (const int code = UploadFieldbus(product.Fieldbus(), link); code != kResultOk) return code;
  return UploadHart(product.Hartbus(), link, events);
}

}  // namespace jqx
