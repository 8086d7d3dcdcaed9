/*
 * Elements are reached by stepping over sibling nodes of other kinds, and their data is read from
 * the Value attribute; pugixml's null handles carry an empty element through each call to an empty
 * result.
 */
#include "model/xml_util.h"

#include "model/decimal.h"

namespace jqx {
namespace {

XmlElement ElementFrom(XmlElement node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

}  // namespace

std::string ValueText(XmlElement element) {
  return std::string(ValueView(element));
}

std::string_view ValueView(XmlElement element) {
  return element.attribute("Value").value();
}

int ValueInt(XmlElement element) {
  return ToInt(ValueView(element));
}

XmlElement FirstChild(XmlElement element) {
  return ElementFrom(element.first_child());
}

XmlElement NextSibling(XmlElement element) {
  return ElementFrom(element.next_sibling());
}

XmlElement FindChildByValue(XmlElement parent, std::string_view value) {
  for (XmlElement child = FirstChild(parent); child; child = NextSibling(child)) {
    // The attribute itself is tested first, so an element without Value does not match an empty
    // value.
    if (const pugi::xml_attribute attribute = child.attribute("Value");
        attribute && value == attribute.value()) {
      return child;
    }
  }
  return {};
}

}  // namespace jqx
