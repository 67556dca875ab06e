/*
 * Feeds sample sources to the reader by file name: .as files go through Script::LoadFromString,
 * the two snippet kinds through a fresh GenTree, and anything else through Lex alone. The closing
 * counts tie the loop to the static class registry, which must be empty when the case starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ascript/parse/Lex.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Script.h"
#include "support/LogCapture.h"

using ascript::parse::Lex;
using ascript::parser::GenTree;
using ascript::parser::Script;

namespace {

std::filesystem::path corpusDir() {
    // Without the variable the path is relative, so the test must be started from the source root.
    const char* root = std::getenv("VOMIRA_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tests/ascript/corpus";
}

std::string readAll(const std::filesystem::path& p) {
    // Binary mode hands line breaks and bytes to the lexer as they are on disk.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of the corpus reads without a lexical or syntax error, each by the entry point
// it is meant for.
TEST(Corpus, EveryFileParses) {
    int classes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir())) {
        const auto path = entry.path();
        const std::string name = path.filename().string();
        const std::string text = readAll(path);
        testsupport::LogCapture log;
        SCOPED_TRACE(name);
        if (path.extension() == ".as") {
            auto tree = Script::LoadFromString(text);
            EXPECT_EQ(tree->name.value(), path.stem().string());
            EXPECT_EQ(log.traces().size(), 1u);  // the class's announcement only
            ++classes;
        } else if (name.starts_with("snippet_statements")) {
            auto tree = std::make_shared<GenTree>();
            EXPECT_GT(tree->declares(std::make_shared<Lex>(text))->childs.size(), 5u);
            EXPECT_TRUE(tree->motheds.has("sum"));
            EXPECT_TRUE(log.traces().empty());
        } else if (name.starts_with("snippet_expression")) {
            auto tree = std::make_shared<GenTree>();
            // declare is given a whole statement, so the bare expression is wrapped in a return.
            EXPECT_NE(tree->declare(std::make_shared<Lex>("return " + text + ";")), nullptr);
            EXPECT_TRUE(log.traces().empty());
        } else {
            Lex lex(text, true);
            EXPECT_EQ(lex.errorCount(), 0);
        }
    }
    // An empty folder would pass the loop without a single check; this count catches it.
    EXPECT_EQ(classes, 3);
    EXPECT_EQ(GenTree::Branch().size(), 3u);
}

}  // namespace
