// The gateway configuration: the product with its two buses, walked in the
// fixed order fieldbus, HART bus by saving, loading, downloading and
// uploading.
#pragma once

#include <string>
#include <vector>

#include "model/file_stamp.h"
#include "model/format_state.h"
#include "model/hartbus.h"
#include "model/profibus.h"
#include "model/registry.h"
#include "model/tree_view.h"
#include "model/xml_fwd.h"

namespace jqx {

inline constexpr const char* kProductName = "NM350-ZP-RS";
inline constexpr const char* kRootElement = "JQXAutomation";
inline constexpr const char* kNotAConfiguration = "The file is not a JQX-ZP-CFG configuration";

class CVelaProduct : public CVelaObject {
 public:
  // Writes the configuration file; 1 on success, 0 when it could not be
  // written (the previous file is then left as it was). error gets the cause,
  // stamp that of the file written.
  int Save(const std::string& path, std::string* error = nullptr, FileStamp* stamp = nullptr) const;
  // Reads a configuration file; 1 on success, 0 when the file cannot be read,
  // is not a well-formed document, or is not a configuration (another root
  // element, or no bus in it); the configuration is then left as it was.
  // error gets the cause, stamp that of the bytes read.
  int Load(const std::string& path, std::string* error = nullptr, FileStamp* stamp = nullptr);

  // The document Save writes, as text.
  std::string SaveToString() const;
  // Writes the configuration's XML text to out.
  void SaveXml(XmlWriter& out) const;
  // Load from a document held in memory; the second form parses text in
  // place, without a copy.
  int LoadFromString(const std::string& text, std::string* error = nullptr);
  int LoadFromString(std::string&& text, std::string* error = nullptr);
  // Load from a document already parsed: refused when it is not a
  // configuration.
  int LoadParsed(const pugi::xml_document& document, std::string* error = nullptr);

  void AddBus(CVelaBus* bus);
  int GetBusCount() const { return busCount_; }
  const std::vector<CVelaBus*>& Buses() const { return buses_; }
  // Every bus back to its defaults; a new configuration uses the version-2
  // layout.
  void ResetToDefault();

  // The file layout this configuration is saved in (see format_state.h).
  int FormatFlag() const { return format_.flag; }
  void SetFormatFlag(int flag) { format_.flag = flag; }
  // A command was switched to advanced configuration.
  void NoteAdvancedChosen() { format_.flag = 2; }
  // Every field and child, for recording changes (state_visit.cpp).
  void VisitState(StateVisitor& visitor) override;

 protected:
  // The file layout and size of other's configuration, which this product
  // takes over.
  void AdoptFileState(const CVelaProduct& other) {
    format_ = other.format_;
    textSize_ = other.textSize_;
  }
  virtual void SaveHeader(XmlWriter& out) const;
  virtual void SaveProduct(XmlWriter& out) const;

 private:
  std::vector<CVelaBus*> buses_;
  int busCount_ = 0;
  FileFormatState format_;
  // The length of the text last loaded or saved: the next text is made in
  // room of about that size instead of growing step by step, each step a
  // copy into fresh memory.
  mutable std::size_t textSize_ = 0;
};

class CProductZP480 : public CVelaProduct {
 public:
  // Default buses in the bus order fieldbus, HART bus.
  void Initialise();
  int SetNodeAddress(CVelaNode* node, const std::string& text) {
    return hartbus_.SetNodeAddress(node, text);
  }
  // Takes over the configuration of other (an uploaded one, say); other is
  // left with this product's previous configuration.
  void AdoptConfiguration(CProductZP480& other) {
    hartbus_.SwapContents(other.hartbus_);
    fieldbus_.SwapContents(other.fieldbus_);
  }
  // Takes over the configuration loaded into other, with the file layout it
  // was read in; other is left with this product's previous configuration.
  void AdoptLoaded(CProductZP480& other) {
    AdoptConfiguration(other);
    AdoptFileState(other);
  }
  CHartbus& Hartbus() { return hartbus_; }
  const CHartbus& Hartbus() const { return hartbus_; }
  CProfilebus& Fieldbus() { return fieldbus_; }
  const CProfilebus& Fieldbus() const { return fieldbus_; }

 private:
  CHartbus hartbus_;
  CProfilebus fieldbus_;
};

// The configuration of this program run.
CProductZP480& TheProduct();

// Inserts the whole configuration tree: the fieldbus and the HART bus as
// top-level elements, the HART bus's current nodes and their commands below.
void InsertConfigurationTree(CProductZP480& product, ITreeView& tree);

}  // namespace jqx
