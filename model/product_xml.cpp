// The whole configuration file: declaration, root, header, product and the
// buses in bus order.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include <tinyxml.h>

#include "model/format_state.h"
#include "model/product.h"
#include "model/xml_guard.h"
#include "model/xml_util.h"

namespace jqx {
namespace {

constexpr const char* kCompanyName = "JQX Automation";
constexpr const char* kCompanyTel = "Not published";
constexpr const char* kCompanyAddress = "Not published";
constexpr const char* kAuthor = "JQX Automation";

// Longest UTF-8 sequence, in NUL bytes after the text.
constexpr std::size_t kParsePadding = 4;

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// The header's fifth element: root, first child, its first child, then four
// siblings on.
std::string HeaderVersion(const TiXmlElement* root) {
  const TiXmlElement* element = FirstChild(FirstChild(root));
  for (int i = 0; i < 4; ++i) element = NextSibling(element);
  return ValueText(element);
}

std::string ParseErrorText(const TiXmlDocument& document) {
  return "The file is not a well-formed XML document (line " + std::to_string(document.ErrorRow()) +
         ", column " + std::to_string(document.ErrorCol()) + ": " + document.ErrorDesc() + ")";
}

// Line ends as TinyXML's own file loader reads them: CR LF and lone CR
// become LF. Character references such as &#x0D; are not affected.
std::string NormaliseLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace

void CVelaProduct::SaveHeader(TiXmlElement* root) const {
  TiXmlElement* header = AppendValueElement(root, "Company", "Company");
  AppendValueElement(header, "Name", kCompanyName);
  AppendValueElement(header, "Tel", kCompanyTel);
  AppendValueElement(header, "Address", kCompanyAddress);
  AppendValueElement(header, "Author", kAuthor);
  AppendValueElement(header, "Version", FileFormat().flag == 1 ? kVersion1Text : kVersion2Text);
  AppendValueElement(header, "DateTime", LocalTimeText());
}

void CVelaProduct::SaveProduct(TiXmlElement* root) const {
  TiXmlElement* product = AppendValueElement(root, "Product", "Product");
  AppendValueElement(product, "ProductName", kProductName);
}

std::string CVelaProduct::SaveToString() const {
  FileFormatState saving = format_;
  FileFormatScope scope(saving);
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  auto* root = new TiXmlElement(kRootElement);
  root->SetAttribute("Value", kRootElement);
  document.LinkEndChild(root);
  SaveHeader(root);
  SaveProduct(root);
  for (const CVelaBus* bus : buses_) bus->SaveXml(root);
  TiXmlPrinter printer;
  printer.SetIndent("    ");
  document.Accept(&printer);
  return printer.Str();
}

int CVelaProduct::LoadFromString(const std::string& text, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return 0;
  };
  if (!LooksLikeXml(text)) return fail("The file is not an XML document");
  if (!NestingWithin(text, kMaxXmlNesting)) {
    return fail("The file is nested deeper than a configuration file can be");
  }
  TiXmlDocument document;
  // The parser steps over a whole UTF-8 sequence at its lead byte; a lead
  // byte at the very end would take it past the terminating NUL. The padding
  // keeps every such step inside the buffer.
  std::string padded = NormaliseLineEnds(text);
  padded.append(kParsePadding, '\0');
  document.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
  if (document.Error()) return fail(ParseErrorText(document));
  const TiXmlElement* root = document.RootElement();
  if (!root) return fail("The file has no root element");
  // Another program's XML would otherwise open as an empty configuration.
  if (root->ValueStr() != kRootElement) {
    return fail(std::string(kNotAConfiguration) + " (its root element is <" + root->ValueStr() +
                "> instead of <" + kRootElement + ">)");
  }
  const bool holdsABus = std::any_of(buses_.begin(), buses_.end(),
                                     [root](const CVelaBus* bus) { return bus->FindIn(root); });
  if (!holdsABus) return fail(std::string(kNotAConfiguration) + " (it holds no bus)");

  FileFormatState loading = format_;
  FileFormatScope scope(loading);
  loading.loadedVersion = HeaderVersion(root);
  if (!LoadingVersion1File()) loading.flag = 0;
  for (CVelaBus* bus : buses_) bus->LoadXml(root);
  format_ = loading;
  return 1;
}

}  // namespace jqx
