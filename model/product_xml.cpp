// The whole configuration file: declaration, root, header, product and the
// buses in bus order.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "model/format_state.h"
#include "model/product.h"
#include "model/xml_document.h"
#include "model/xml_util.h"
#include "model/xml_writer.h"

namespace jqx {
namespace {

constexpr const char* kCompanyName = "JQX Automation";
constexpr const char* kCompanyTel = "Not published";
constexpr const char* kCompanyAddress = "Not published";
constexpr const char* kAuthor = "JQX Automation";

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // tm counts years from 1900 and months from 0, so a tm_mon of 0 prints as 01.
  std::snprintf(text, sizeof text, "%4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// The header's fifth element: root, first child, its first child, then four
// siblings on.
std::string HeaderVersion(XmlElement root) {
  XmlElement element = FirstChild(FirstChild(root));
  for (int i = 0; i < 4; ++i) element = NextSibling(element);
  return ValueText(element);
}

}  // namespace

// HeaderVersion finds the version by position, not by tag: four steps on from Name, past Tel,
// Address and Author. Company must therefore stay the root's first child, and Version its fifth
// leaf.
void CVelaProduct::SaveHeader(XmlWriter& out) const {
  out.Open("Company", "Company");
  out.Leaf("Name", kCompanyName);
  out.Leaf("Tel", kCompanyTel);
  out.Leaf("Address", kCompanyAddress);
  out.Leaf("Author", kAuthor);
  out.Leaf("Version", FileFormat().flag == 1 ? kVersion1Text : kVersion2Text);
  out.Leaf("DateTime", LocalTimeText());
  out.Close();
}

void CVelaProduct::SaveProduct(XmlWriter& out) const {
  out.Open("Product", "Product");
  out.Leaf("ProductName", kProductName);
  out.Close();
}

void CVelaProduct::SaveXml(XmlWriter& out) const {
  // A copy, because saving is const: the scope is opened on it before SaveHeader asks FileFormat()
  // for the flag, and format_ itself stays as it is.
  FileFormatState saving = format_;
  FileFormatScope scope(saving);
  // An eighth more than the last text leaves room for growth: 80000 characters reserve 90000.
  // Before the first load or save the size is 0.
  out.Reserve(textSize_ + textSize_ / 8);
  out.Declaration();
  out.Open(kRootElement, kRootElement);
  SaveHeader(out);
  SaveProduct(out);
  for (const CVelaBus* bus : buses_) bus->SaveXml(out);
  out.Close();
  textSize_ = out.Text().size();
}

std::string CVelaProduct::SaveToString() const {
  XmlWriter out;
  SaveXml(out);
  return std::string(out.Text());
}

int CVelaProduct::LoadFromString(const std::string& text, std::string* error) {
  // Parsing in place writes into its buffer, so the caller's constant text is copied first.
  return LoadFromString(std::string(text), error);
}

int CVelaProduct::LoadFromString(std::string&& text, std::string* error) {
  pugi::xml_document document;
  std::string why;
  if (!ParseXmlInPlace(text, document, why)) {
    if (error) *error = why;
    return 0;
  }
  const int loaded = LoadParsed(document, error);
  if (loaded == 1) textSize_ = text.size();
  return loaded;
}

int CVelaProduct::LoadParsed(const pugi::xml_document& document, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return 0;
  };
  const XmlElement root = document.document_element();
  // Another program's XML would otherwise open as an empty configuration.
  if (root.name() != std::string_view(kRootElement)) {
    return fail(std::string(kNotAConfiguration) + " (its root element is <" + root.name() +
                "> instead of <" + kRootElement + ">)");
  }
  // Checked before any bus loads, because the fieldbus empties its lists as soon as its loading
  // starts. One bus found is enough.
  const bool holdsABus = std::any_of(buses_.begin(), buses_.end(), [root](const CVelaBus* bus) {
    return bool(bus->FindIn(root));
  });
  if (!holdsABus) return fail(std::string(kNotAConfiguration) + " (it holds no bus)");

  // The buses load under this working copy; format_ takes it over only after the last of them.
  FileFormatState loading = format_;
  FileFormatScope scope(loading);
  loading.loadedVersion = HeaderVersion(root);
  // Other files start from 0 instead of keeping the flag of the configuration that was open
  // before.
  if (!LoadingVersion1File()) loading.flag = 0;
  for (CVelaBus* bus : buses_) bus->LoadXml(root);
  format_ = loading;
  return 1;
}

}  // namespace jqx
