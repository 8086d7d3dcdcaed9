// Small helpers over TinyXML for the configuration file, where every element
// carries its data in a single "Value" attribute.
#pragma once

#include <string>

#include <tinyxml.h>

namespace jqx {

// Appends <name Value="value" /> to parent and returns it.
TiXmlElement* AppendValueElement(TiXmlElement* parent, const char* name, const std::string& value);
TiXmlElement* AppendValueElement(TiXmlElement* parent, const char* name, long long value);

// The Value attribute; empty when the element or the attribute is missing.
std::string ValueText(const TiXmlElement* element);
// The Value attribute as a decimal number; 0 when missing.
int ValueInt(const TiXmlElement* element);

// Null-safe navigation.
const TiXmlElement* FirstChild(const TiXmlElement* element);
const TiXmlElement* NextSibling(const TiXmlElement* element);

// The first child element whose Value equals value, whatever its name.
const TiXmlElement* FindChildByValue(const TiXmlElement* parent, const std::string& value);

}  // namespace jqx
