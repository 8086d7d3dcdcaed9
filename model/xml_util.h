// Small helpers for reading the configuration file, where every element
// carries its data in a single "Value" attribute. Navigation sees elements
// only (text between them is skipped) and is safe on an empty node.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "model/xml_fwd.h"

namespace jqx {

// The Value attribute; empty when the element or the attribute is missing.
std::string ValueText(XmlElement element);
// The same, pointing into the parsed document.
std::string_view ValueView(XmlElement element);
// The Value attribute as a decimal number; 0 when missing.
int ValueInt(XmlElement element);

XmlElement FirstChild(XmlElement element);
XmlElement NextSibling(XmlElement element);

// The first child element whose Value equals value, whatever its name.
XmlElement FindChildByValue(XmlElement parent, std::string_view value);

}  // namespace jqx
