/*
 * Lets a header name these types by pointer or reference without including their definitions,
 * which keeps include chains short. Code that calls a member, derives from a type or holds one by
 * value still needs the full header.
 */
#pragma once
// Forward declarations of the level flow and its contracts, for headers that only pass them.

namespace game {

// An enum can be declared ahead only with its underlying type, and that type must match the
// definition; MovementType, for one, is also defined as int.
enum class Category : int;
enum class LevelType : int;
enum class Stage : int;
enum class EndLevelType : int;
enum class MovementType : int;
class Game;
class Level;
class Levels;
class LevelCreator;
class LevelData;
class LevelEvents;
class LevelInitializer;
class SceneLoader;
class StartScene;
class GameSettings;
class GameAudio;
class AudioState;
class SettingState;
class VibrationState;
class HideOnLevelStart;
class EndReachedRoadHandler;
class StartLevelHandler;
class JsonSaveLoad;
struct JsonDateTime;
class SerializableDateTime;
class ISavedObject;
class ISaveLoadVisitor;
class IWallet;
class IWalletProvider;
class INewMonsterProgress;
class IMonsterSelection;
class IFighter;
class IFighterContainer;
class ICharacterSpawner;
class IBossPusher;
class IMultiplierSource;
class IGameStartReporter;
class IUnlockProgress;
class IGlormReviver;
class IFinishHimPrompt;
class ICoinFlight;
class IWinConfetti;
class IMenuBackground;
class IAdButtonLook;
class ILevelTypeSource;
class IRoadSpawner;
class IRoadEndSource;
class IMovementSwitcher;
class IEndPlatform;

}  // namespace game
