// Small helpers for reading the configuration file, where every element
// carries its data in a single "Value" attribute. Navigation sees elements
// only (text between them is skipped) and is safe on an empty node.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace jqx {

using XmlElement = pugi::xml_node;

// The Value attribute; empty when the element or the attribute is missing.
std::string ValueText(XmlElement element);
// The Value attribute as a decimal number; 0 when missing.
int ValueInt(XmlElement element);

XmlElement FirstChild(XmlElement element);
XmlElement NextSibling(XmlElement element);

// The first child element whose Value equals value, whatever its name.
XmlElement FindChildByValue(XmlElement parent, const std::string& value);

}  // namespace jqx
