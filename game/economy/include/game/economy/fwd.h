#pragma once
// Forward declarations of the economy module.

namespace game {

class GlormCollection;
class IMonsterTemplate;

}  // namespace game
