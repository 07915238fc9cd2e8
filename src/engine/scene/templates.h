#pragma once

#include "engine/scene/scene.h"

#include <map>

namespace engine {

// Builds nodes from YAML: templates/PATH.yaml and scenes/NAME.yaml in the packaged data folder. The format
// is described in docs/templates.md. A mistake in a file throws a FatalError with its name and line.
class Templates {
public:
    Templates(Scene& scene, std::filesystem::path dataFolder) : scene_(scene), folder_(std::move(dataFolder)) {}

    // Makes `name` usable as a key of a node.
    template <class T> void add(const std::string& name) {
        factories_[name] = [] { return std::make_unique<T>(); };
    }
    // Says which entries of a node's `variants` apply.
    std::function<bool(const std::string&)> variantApplies;

    bool exists(const std::string& path) const;
    // Null, and a reported problem, when there is no such template. The node takes `name` if one is given.
    Node* instantiate(const std::string& path, Node* parent, const std::string& name = {});

private:
    friend class Engine;
    struct Context;

    void buildScene(const std::string& name);
    const Data& source(const std::string& relativePath);
    const Data& expanded(const std::string& relativePath);
    Data expandFile(const std::string& relativePath, const Data& arguments, int depth);
    void expandInto(Data& siblings, Data node, const Context& context);
    Data expandNode(Data node, const Context& context);
    Data style(const Data& name, const Context& context);
    Node& build(const Data& description, Node* parent, bool inWorld = false);

    Scene& scene_;
    std::filesystem::path folder_;
    std::map<std::string, std::function<std::unique_ptr<Behaviour>()>, std::less<>> factories_;
    std::map<std::string, Data> expanded_;
};

// Lays `over` on `base`: keys are merged one by one, anything else is replaced.
void overlay(Data& base, const Data& over);

} // namespace engine
