// The fixed tables of command IO data: record sizes, response-code mapping
// and the text tables.
#include "diagnostics/command_io.h"

namespace jqx {

// Sizes include the two status bytes: command 1 is 2 + 1 + 4 = 7. They must cover the fields
// FieldsOf lists, or ParseRecord would cut off data that has a row.
int RecordSize(int hartNumber) {
  switch (hartNumber) {
    case 0:
    case 11:
      return 14;
    case 1:
      return 7;
    case 2:
      return 10;
    case 3:
    case 12:
    case 17:
      return 26;
    case 6:
      return 4;
    case 13:
    case 18:
      return 23;
    case 14:
      return 18;
    case 15:
      return 20;
    case 16:
    case 19:
      return 5;
    default:
      return 0;
  }
}

// Turns a device's code into an index for ResponseCodeText. The same code can differ by command: 6
// gives 4 for command 1 but is undefined for command 12. Commands without a case map every nonzero
// code to 9.
int MapResponseCode(int hartNumber, int code) {
  constexpr int kUndefined = 9;
  if (code == 0) return 0;
  switch (hartNumber) {
    case 1:
    case 2:
    case 3:
      if (code == 6) return 4;
      if (code == 8) return 5;
      return code == 16 ? 1 : kUndefined;
    case 6:
      switch (code) {
        case 2:
          return 6;
        case 5:
          return 7;
        case 6:
          return 4;
        case 7:
          return 2;
        case 12:
          return 8;
        case 16:
          return 1;
        case 32:
          return 3;
        default:
          return kUndefined;
      }
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
      if (code == 16) return 1;
      return code == 32 ? 3 : kUndefined;
    default:
      return kUndefined;
  }
}

// Matches whole values, not single bits, so 0x8A, which combines the bits of 0x82 and 0x88, reads
// "Reserved".
std::string CommStatusText(int value) {
  switch (value) {
    case 0:
      return "NoErr";
    case 0x82:
      return "BufferOverflowErr";
    case 0x88:
      return "LongitudinalParityErr";
    case 0x90:
      return "FramingErr";
    case 0xA0:
      return "OverrunErr";
    case 0xC0:
      return "VerticalParityErr";
    default:
      return "Reserved";
  }
}

std::string ResponseCodeText(int mapped) {
  static const char* const kTexts[] = {"Success",     "AccessRestrict", "InWriteProtect",
                                       "Busy",        "CommandErr",     "UpdataFailure",
                                       "PollAddrErr", "TooFewData",     "ErrModeSelect"};
  // The limit must equal the table's length. The 9 that MapResponseCode gives for unknown codes
  // falls just past it and reads "Undefine".
  return mapped >= 0 && mapped < 9 ? kTexts[mapped] : "Undefine";
}

std::string AlarmSelectionText(int value) {
  if (value == 0) return "High";
  // Every value other than 0 and 1 reads "LastValue".
  return value == 1 ? "Low" : "LastValue";
}

std::string TransferFunctionText(int value) {
  switch (value) {
    case 0:
      return "linear";
    case 1:
      return "SquareRoot";
    case 2:
      return "SquareRoot_3";
    case 3:
      return "SquareRoot_5";
    case 4:
      return "SpecialCurve";
    case 5:
      return "Square";
    case 230:
      return "Switch";
    case 231:
      return "SquareRootPlus";
    case 232:
      return "SquareRootPlus_3";
    case 233:
      return "SquareRootPlus_5";
    default:
      // An unlisted code gives an empty value, not an error.
      return "";
  }
}

}  // namespace jqx
