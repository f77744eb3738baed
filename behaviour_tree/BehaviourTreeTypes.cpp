/*
 * Fills the engine's type registry with the behaviour-tree classes and then installs the loader
 * for tree files. Classes take one of two routes: bases and supporting types are registered bare,
 * while concrete node types go through a helper that also attaches a name, a slash-separated path
 * and an icon. All of it runs from a single function, and no state is kept here beyond what the
 * registry and the loader setup hold.
 */
#include "behaviour_tree/BehaviourTreeTypes.h"

#include "behaviour_tree/AuxiliaryNode.h"
#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/BehaviourTreeFile.h"
#include "behaviour_tree/CompositeNode.h"
#include "behaviour_tree/ConditionDecorator.h"
#include "behaviour_tree/DecoratorNode.h"
#include "behaviour_tree/Group.h"
#include "behaviour_tree/IntervalServiceNode.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "behaviour_tree/Note.h"
#include "behaviour_tree/ObserverDecorator.h"
#include "behaviour_tree/RootNode.h"
#include "behaviour_tree/RunBehaviourTask.h"
#include "behaviour_tree/ServiceNode.h"
#include "behaviour_tree/SubTree.h"
#include "behaviour_tree/TaskNode.h"
#include "behaviour_tree/TempDecoratorNode.h"
#include "behaviour_tree/TempServiceNode.h"
#include "behaviour_tree/TempTask.h"
#include "behaviour_tree/WrapNode.h"
#include "behaviour_tree/composites/ParallelCompleteNode.h"
#include "behaviour_tree/composites/ParallelNode.h"
#include "behaviour_tree/composites/ParallelSelectorNode.h"
#include "behaviour_tree/composites/RandomSelectorNode.h"
#include "behaviour_tree/composites/SelectorNode.h"
#include "behaviour_tree/composites/SequencerNode.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel {

namespace {

// `T` cannot be deduced from the argument, so callers name it explicitly. The fixed parameter type
// is what lets them pass a bare braced list, whose designators must follow the member order of
// `NodeContentAttribute`.
template <class T>
void RegisterNode(NodeContentAttribute content) {
    Engine::TypeRegistry::Register<T>().SetAttribute(std::move(content));
}

}  // namespace

// Nothing here discovers classes by itself: a new concrete node type needs its own `RegisterNode`
// line.
void RegisterBehaviourTreeTypes() {
    using Engine::TypeRegistry;
    using namespace Nodes;

    // These types are registered without a `NodeContentAttribute`, so code that looks one up must
    // cope with its absence.
    TypeRegistry::Register<Node>();
    TypeRegistry::Register<WrapNode>();
    TypeRegistry::Register<TaskNode>();
    TypeRegistry::Register<CompositeNode>();
    TypeRegistry::Register<AuxiliaryNode>();
    TypeRegistry::Register<DecoratorNode>();
    TypeRegistry::Register<ServiceNode>();
    TypeRegistry::Register<ConditionDecorator>();
    TypeRegistry::Register<ObserverDecorator>();
    TypeRegistry::Register<IntervalServiceNode>();

    // The root is the one entry with an empty path and `Hide` set; the entries below leave `Hide`
    // at its default.
    RegisterNode<RootNode>(
        {.name = "Root", .path = "", .Hide = true, .IconPath = "Images/Icons/Node/RootIcon.png"});
    RegisterNode<SelectorNode>({.name = "Selector",
                                .path = "Composites/Selector",
                                .IconPath = "Images/Icons/Node/SelectorIcon.png"});
    RegisterNode<SequencerNode>({.name = "Sequencer",
                                 .path = "Composites/Sequencer",
                                 .IconPath = "Images/Icons/Node/SequenceIcon.png"});
    RegisterNode<RandomSelectorNode>({.name = "Random Selector",
                                      .path = "Composites/Random Selector",
                                      .IconPath = "Images/Icons/Node/ParallelIcon.png"});
    // The parallels sit one level deeper than the other composites:
    // "Composites/Parallels/Parallel" has three segments, "Composites/Selector" two.
    RegisterNode<ParallelNode>({.name = "Parallel",
                                .path = "Composites/Parallels/Parallel",
                                .IconPath = "Images/Icons/Node/ParallelIcon.png"});
    RegisterNode<ParallelCompleteNode>({.name = "Parallel Complete",
                                        .path = "Composites/Parallels/Parallel Complete",
                                        .IconPath = "Images/Icons/Node/ParallelIcon.png"});
    RegisterNode<ParallelSelectorNode>({.name = "Parallel Selector",
                                        .path = "Composites/Parallels/Parallel Selector",
                                        .IconPath = "Images/Icons/Node/ParallelIcon.png"});

    // Name and path are independent strings, here "Sub Tree" and "SubTree", so renaming one leaves
    // the other as it was.
    RegisterNode<SubTree>({.name = "Sub Tree",
                           .path = "Tasks/Common/SubTree",
                           .IconPath = "Images/Icons/Node/SubTreeIcon.png"});
    RegisterNode<RunBehaviourTask>({.name = "Run Behaviour",
                                    .path = "Tasks/Common/Run Behaviour",
                                    .IconPath = "Images/Icons/Node/RunBehaviourIcon.png"});
    RegisterNode<TempTask>({.name = "Temp Task",
                            .path = "Tasks/Other/Temp Task",
                            .IconPath = "Images/Icons/Node/UnknownIcon.png"});
    // This path and the next are a single segment with no group in front, unlike the "Tasks/Other"
    // of the task above.
    RegisterNode<TempDecoratorNode>({.name = "Temp Decorator",
                                     .path = "Temp Decorator",
                                     .IconPath = "Images/Icons/Node/UnknownIcon.png"});
    RegisterNode<TempServiceNode>(
        {.name = "Temp Service", .path = "Temp Service", .IconPath = "Images/Icons/Node/UnknownIcon.png"});

    TypeRegistry::Register<BehaviourTree>();
    TypeRegistry::Register<BehaviourRunner>();
    TypeRegistry::Register<Group>();
    TypeRegistry::Register<Note>();

    // The loader reports unknown classes as errors, so it is installed last, once the names above
    // are registered.
    RegisterBehaviourTreeLoader();
}

}  // namespace Valmora::Ostrel
