/*
 * Turns XML text into a tree of nodes and back. GMarkup calls the handlers as it reads, and they
 * share a stack: a start tag pushes an element, an end tag moves it into the one below, and text
 * joins the element on top. The bottom node is the document, which ends up holding the root.
 */
#include "tools/bake/xml.h"

#include <utility>

#include "tools/bake/error.h"
#include "tools/bake/owned.h"

namespace bake {
namespace {

/// The elements whose end tag is still to come, below a node that stands for the document.
using OpenElements = std::vector<XmlNode>;

void OnStart(GMarkupParseContext* context, const char* name, const char** keys, const char** values,
             void* data, GError** error) {
  XmlNode element{.name = name};
  int column = 0;
  g_markup_parse_context_get_position(context, &element.line, &column);
  // GMarkup has already counted a line break that follows the tag.
  if (column == 1) --element.line;

  for (; *keys; ++keys, ++values) {
    // The map keeps one value per key, so a repeated attribute would be lost without this. Setting
    // the error makes GMarkup stop parsing.
    if (element.attributes.emplace(*keys, *values).second) continue;
    g_set_error(error, G_MARKUP_ERROR, G_MARKUP_ERROR_PARSE, "<%s> on line %d has %s twice", name,
                element.line, *keys);
    return;
  }
  static_cast<OpenElements*>(data)->push_back(std::move(element));
}

void OnEnd(GMarkupParseContext*, const char*, void* data, GError**) {
  OpenElements& open = *static_cast<OpenElements*>(data);
  // Moved out before the pop destroys it. After the pop, the last node is the parent, and for the
  // root that is the document's node.
  XmlNode element = std::move(open.back());
  open.pop_back();
  open.back().children.push_back(std::move(element));
}

void OnText(GMarkupParseContext*, const char* text, gsize length, void* data, GError**) {
  XmlNode& parent = static_cast<OpenElements*>(data)->back();
  // The text has its length given and need not end in a null. It takes its parent's line, so
  // errors about a style point to its start tag.
  XmlNode run{.text = std::string(text, length), .line = parent.line};
  parent.children.push_back(std::move(run));
}

std::string Escape(const std::string& text) {
  // The temporary owner frees GLib's string only after the result has been copied from it.
  return Owned<char, g_free>(g_markup_escape_text(text.c_str(), -1)).get();
}

}  // namespace

std::string XmlNode::Attribute(const std::string& key) const {
  const auto found = attributes.find(key);
  return found == attributes.end() ? "" : found->second;
}

XmlNode ParseXml(std::string_view source, std::string_view file) {
  static constexpr GMarkupParser PARSER{
      .start_element = OnStart, .end_element = OnEnd, .text = OnText};
  // Starts with the document's node. The context keeps a pointer to this stack, so the stack must
  // outlive it.
  OpenElements open(1);
  const Owned<GMarkupParseContext, g_markup_parse_context_free> context(
      g_markup_parse_context_new(&PARSER, G_MARKUP_TREAT_CDATA_AS_TEXT, &open, nullptr));

  GError* error = nullptr;
  // The second call reports what only the end can show, such as an element left open.
  if (!g_markup_parse_context_parse(context.get(), source.data(), std::ssize(source), &error) ||
      !g_markup_parse_context_end_parse(context.get(), &error)) {
    throw Error("{}: bad XML: {}", file, TakeMessage(error));
  }
  std::vector<XmlNode>& roots = open.front().children;
  if (roots.size() != 1) throw Error("{}: bad XML: there must be one root element", file);
  return std::move(roots.front());
}

// Adds no white space, which would become text of the document. Entities were resolved in parsing,
// so text and values are escaped again here.
std::string ToXml(const XmlNode& node) {
  if (node.name.empty()) return Escape(node.text);

  std::string xml = "<" + node.name;
  for (const auto& [key, value] : node.attributes) {
    xml += fmt::format(" {}=\"{}\"", key, Escape(value));
  }
  xml += '>';
  for (const XmlNode& child : node.children) xml += ToXml(child);
  return xml += fmt::format("</{}>", node.name);
}

}  // namespace bake
