#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// An element of an XML document or, when it has no name, a run of text.
struct XmlNode {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<XmlNode> children;
  std::string text;
  int line = 0;

  /// The attribute's value; empty when there is none.
  std::string Attribute(const std::string& key) const;
};

/// Returns the root element, without comments. `file` names the source in errors.
XmlNode ParseXml(std::string_view source, std::string_view file);

std::string ToXml(const XmlNode& node);

}  // namespace bake
