#pragma once
// Forward declarations of the launcher, for headers that only pass these around.

namespace NerrinPlugin::Launcher {

class IInitializable;
class IModuleTree;
class ModuleAssembler;
struct Composite;
struct ModuleData;
class ModuleSetup;
class ModuleVersions;
class NerrinID;
class SceneConstructor;
class VersionComparator;
template <class V>
class OrderedMap;
template <class T>
class SingletonBehaviour;

}  // namespace NerrinPlugin::Launcher
