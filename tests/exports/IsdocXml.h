#pragma once
// Reading ISDOC files back in the tests: the document parsed by libxml2,
// values found by XPath in the ISDOC namespace (prefix "i"), amounts as
// whole hellers read from their text, and validation against the schema
// beside the source tree (../shared/isdoc), which may be absent.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace fakturace {

class IsdocXml {
public:
    // Parses `bytes`; ok() tells whether they were well-formed XML.
    explicit IsdocXml(const std::string& bytes)
        : doc_(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "doklad.isdoc", nullptr,
                             XML_PARSE_NONET),
               xmlFreeDoc) {
        if (doc_) {
            context_.reset(xmlXPathNewContext(doc_.get()));
            xmlXPathRegisterNs(context_.get(), BAD_CAST "i", BAD_CAST "http://isdoc.cz/namespace/2013");
        }
    }
    bool ok() const { return doc_ != nullptr; }
    xmlDocPtr doc() const { return doc_.get(); }

    // The text content of every node the path selects, in document order.
    std::vector<std::string> texts(const std::string& path) const {
        std::vector<std::string> out;
        if (!context_)
            return out;
        std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
            xmlXPathEvalExpression(BAD_CAST path.c_str(), context_.get()), xmlXPathFreeObject);
        if (!result || result->nodesetval == nullptr)
            return out;
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
            out.emplace_back(content != nullptr ? reinterpret_cast<const char*>(content) : "");
            xmlFree(content);
        }
        return out;
    }
    std::size_t count(const std::string& path) const { return texts(path).size(); }
    // The text of the one node the path selects; a test failure when it
    // selects none or several.
    std::string text(const std::string& path) const {
        const std::vector<std::string> all = texts(path);
        EXPECT_EQ(all.size(), 1u) << path;
        return all.empty() ? std::string("<missing>") : all.front();
    }
    std::int64_t hellers(const std::string& path) const { return amountHellers(text(path)); }

    // "123.45" or "-0.50" as hellers; exactly two decimals after a point,
    // else a test failure.
    static std::int64_t amountHellers(const std::string& text) {
        const bool negative = !text.empty() && text[0] == '-';
        const std::string digits = negative ? text.substr(1) : text;
        const std::size_t point = digits.find('.');
        EXPECT_TRUE(point != std::string::npos && point > 0 && digits.size() == point + 3)
            << "amount '" << text << "'";
        std::int64_t value = 0;
        for (char c : digits) {
            if (c == '.')
                continue;
            EXPECT_TRUE(c >= '0' && c <= '9') << "amount '" << text << "'";
            value = value * 10 + (c - '0');
        }
        return negative ? -value : value;
    }

private:
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc_;
    struct ContextFree {
        void operator()(xmlXPathContextPtr c) const { xmlXPathFreeContext(c); }
    };
    std::unique_ptr<xmlXPathContext, ContextFree> context_;
};

// The ISDOC schema, parsed once, when the directory beside the source tree
// holds it.
class IsdocSchema {
public:
    static std::string path() {
        return std::string(FAKTURACE_SOURCE_DIR) + "/../shared/isdoc/isdoc-invoice-6.0.2.xsd";
    }
    // Why a test that needs the schema is skipped.
    static std::string missing() {
        return "the ISDOC schema is not at " + path() +
               " (it lies beside the source tree only where ../shared/isdoc is present); schema checks skipped";
    }

    static const IsdocSchema* get() {
        static const std::unique_ptr<IsdocSchema> schema = []() -> std::unique_ptr<IsdocSchema> {
            if (!isRegularFile(path()))
                return nullptr;
            return std::unique_ptr<IsdocSchema>(new IsdocSchema());
        }();
        return schema && schema->schema_ ? schema.get() : nullptr;
    }

    // Empty when the document is valid, else libxml2's messages.
    std::string errors(xmlDocPtr doc) const {
        std::string messages;
        xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema_);
        xmlSchemaSetValidStructuredErrors(
            valid,
            [](void* sink, xmlErrorPtr error) {
                static_cast<std::string*>(sink)->append(error->message != nullptr ? error->message : "?");
            },
            &messages);
        const int result = xmlSchemaValidateDoc(valid, doc);
        xmlSchemaFreeValidCtxt(valid);
        if (result != 0 && messages.empty())
            messages = "invalid (code " + std::to_string(result) + ")";
        return messages;
    }

private:
    IsdocSchema() {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path().c_str());
        schema_ = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    xmlSchemaPtr schema_ = nullptr;
};

}  // namespace fakturace
