// What the model's classes need to name in their declarations to read and
// write their own part of the configuration file.
#pragma once

namespace pugi {
class xml_node;
class xml_document;
}  // namespace pugi

namespace jqx {
using XmlElement = pugi::xml_node;
class XmlWriter;
}  // namespace jqx
