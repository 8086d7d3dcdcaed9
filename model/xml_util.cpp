#include "model/xml_util.h"

#include "model/decimal.h"

namespace jqx {

TiXmlElement* AppendValueElement(TiXmlElement* parent, const char* name, const std::string& value) {
  auto* element = new TiXmlElement(name);
  element->SetAttribute("Value", value);
  parent->LinkEndChild(element);
  return element;
}

TiXmlElement* AppendValueElement(TiXmlElement* parent, const char* name, long long value) {
  return AppendValueElement(parent, name, ToText(value));
}

std::string ValueText(const TiXmlElement* element) {
  if (!element) return {};
  const char* value = element->Attribute("Value");
  return value ? std::string(value) : std::string();
}

int ValueInt(const TiXmlElement* element) {
  return ToInt(ValueText(element));
}

const TiXmlElement* FirstChild(const TiXmlElement* element) {
  return element ? element->FirstChildElement() : nullptr;
}

const TiXmlElement* NextSibling(const TiXmlElement* element) {
  return element ? element->NextSiblingElement() : nullptr;
}

const TiXmlElement* FindChildByValue(const TiXmlElement* parent, const std::string& value) {
  for (const TiXmlElement* child = FirstChild(parent); child; child = child->NextSiblingElement()) {
    const char* attribute = child->Attribute("Value");
    if (attribute && value == attribute) return child;
  }
  return nullptr;
}

}  // namespace jqx
