/*
 * Moves the gateway configuration between disk, memory and the tree view. Save renders the whole
 * document in memory before the file is written, and Load reads the whole file before
 * LoadFromString parses it. The bus list that Initialise fills drives saving, loading and
 * resetting, so a product still without buses refuses every file.
 */
#include "model/product.h"

#include <utility>

#include "model/file_io.h"
#include "model/file_stamp.h"
#include "model/xml_writer.h"

namespace jqx {

int CVelaProduct::Save(const std::string& path, std::string* error, FileStamp* stamp) const {
  XmlWriter out;
  SaveXml(out);
  if (!WriteFileSafely(path, out.Text(), error)) return 0;
  if (stamp) *stamp = FileStamp::OfText(path, out.Text());
  return 1;
}

int CVelaProduct::Load(const std::string& path, std::string* error, FileStamp* stamp) {
  std::string text;
  if (!ReadWholeFile(path, text, error)) return 0;
  // Taken before the text is moved into the parser, and handed to the caller only once the load
  // has succeeded.
  const FileStamp read = stamp ? FileStamp::OfText(path, text) : FileStamp{};
  // What is wrong with a file is said with its name, and with where a save
  // cut short kept its previous content, when one did.
  const int loaded = LoadFromString(std::move(text), error);
  if (loaded != 1 && error) {
    *error = path + ": " + *error;
    const std::vector<std::string> kept = KeptCopiesOf(path);
    if (!kept.empty()) *error += "; its previous content is kept in " + kept.back();
  }
  if (loaded == 1 && stamp) *stamp = read;
  return loaded;
}

void CVelaProduct::AddBus(CVelaBus* bus) {
  if (!bus) return;
  buses_.push_back(bus);
  ++busCount_;
}

void CVelaProduct::ResetToDefault() {
  format_ = FileFormatState{};
  for (CVelaBus* bus : buses_) bus->BuildDefault();
}

// Call once per product: AddBus does not look for duplicates, so a second call would make saving
// write each bus twice.
void CProductZP480::Initialise() {
  fieldbus_.BuildDefault();
  hartbus_.BuildDefault();
  AddBus(&fieldbus_);
  AddBus(&hartbus_);
}

CProductZP480& TheProduct() {
  static CProductZP480 product;
  return product;
}

void InsertConfigurationTree(CProductZP480& product, ITreeView& tree) {
  CProfilebus& fieldbus = product.Fieldbus();
  CHartbus& hartbus = product.Hartbus();
  const TreeElement fieldbusElement =
      InsertWithRecord(tree, kTreeRoot, fieldbus.GetName(), 0, kKindFieldbus, &fieldbus);
  fieldbus.BuildTree(tree, fieldbusElement);
  const TreeElement hartElement =
      InsertWithRecord(tree, kTreeRoot, hartbus.GetName(), 0, kKindHartbus, &hartbus);
  hartbus.InsertNodes(tree, hartElement, true);
}

}  // namespace jqx
