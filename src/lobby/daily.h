#pragma once

#include "core/prelude.h"

namespace lobby {

// Stored day stamps of the daily allowances.
inline constexpr const char* kFirstLoginDate = "qv_fesko_first_login_date";
inline constexpr const char* kLuckyShootDate = "qv_fesko_refresh_lucky_shoot_time";
inline constexpr const char* kExchangeDate = "qv_fesko_saverefreshtime";
inline constexpr const char* kDailyPackageDate = "qv_fesko_get_daily_refresh_time";
inline constexpr const char* kFreeGoldDate = "qv_fesko_get_free_gold_refresh_time";
inline constexpr const char* kLuckyTurnDate = "qv_fesko_lucky_turn_refresh_time";
inline constexpr const char* kLastSignDate = "qv_fesko_last_sign_date";

inline constexpr const char* kDailyPackageKey = "qv_fesko_get_daily_package";
inline constexpr const char* kFreeGoldCountKey = "qv_fesko_get_free_gold_count";
inline constexpr const char* kLuckyTurnCountKey = "qv_fesko_lucky_turn_count";
// The wheel's segment of a spin paid for whose prize is not yet given.
inline constexpr const char* kLuckyTurnPrizeKey = "qv_fesko_lucky_turn_prize";
inline constexpr const char* kSignDayKey = "qv_fesko_sign_day";
inline constexpr const char* kSignCueKey = "qv_fesko_sign_cue_is_get";

inline constexpr int kLuckyTurnsPerDay = 50, kFreeGoldPerDay = 5, kExchangesPerDay = 10;

// Renews every allowance whose day has passed. A clock set back renews nothing until the stored day is
// behind again.
void renewDailyAllowances();

} // namespace lobby
