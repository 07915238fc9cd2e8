#pragma once

#include "core/stored.h"

namespace core {

enum class Age { Unknown = -1, Minor = 0, Adult = 1 };

inline const StoredFlag privacyAgreed{"qv_pz3m_agree_privacy", false};
inline const StoredFlag realNamePassed{"RealNamePass", false};
inline constexpr int kVerifiedAdult = 1, kVerifiedMinor = 2;
inline const StoredInt verifiedAge{"qv_pz3m_is_audlt", kVerifiedMinor, INT_MIN};
inline const StoredText playerBirthday{"qv_pz3m_player_birthday", "0"};

// The notice that ends the game for a minor, in the player's language.
std::string underAgeNotice();

// `birthday` is eight digits: year, month, day. A player is an adult from the 18th birthday on.
Age GetIDIsAudlt(std::string_view birthday, const engine::DateTime& today);

// What the stored real-name check says today. A minor who has come of age is stored as an adult; Unknown
// means that the check has to be made (again).
Age checkStoredAge();

} // namespace core
