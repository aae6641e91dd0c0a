/*
 * Holds a fixed list of short sayings, in Persian and English, and hands it out through texts();
 * some sayings are split into two halves by a slash. The list is built on the first call, and
 * every later call returns the same list by reference, so callers read it without copying it. Many
 * Persian words contain a zero-width non-joiner between their parts. That character is part of the
 * text and must be kept when an entry is edited.
 */
#include "store/seed_sayings.h"

namespace SeedSayings {

// The function-local static is built once, on the first call, with thread-safe initialization, and
// lives until the program ends, so the returned reference stays valid the whole time. Entries come
// back in the order they are written here. QStringLiteral stores each text as UTF-16 data fixed at
// compile time.
const QStringList& texts() {
    // Several hold an apostrophe or a quotation mark; they are bound like any other value.
    static const QStringList sayings = {
        QStringLiteral("غذای خوب را با دوست بخور/تا مزه‌اش دوچندان شود"),
        QStringLiteral("سفره که باز باشد، دل‌ها هم باز می‌شود"),
        QStringLiteral("نان را به اندازه بخر/و لبخند را بی‌اندازه ببخش"),
        QStringLiteral("آشپز صبور، غذای خوش‌طعم می‌پزد"),
        QStringLiteral("هر لقمه را با شکر بخور/که شکر، نعمت را افزون می‌کند"),
        QStringLiteral("مهمان عزیز است، حتی اگر دیر برسد"),
        QStringLiteral("چای داغ و گفت‌وگوی گرم/بهترین پایان یک روز سرد است"),
        QStringLiteral("اندازه نگه دار تا همیشه سفره‌ات پر بماند"),
        QStringLiteral("طعم دست‌پخت مادر را/هیچ آشپزخانه‌ای تکرار نمی‌کند"),
        QStringLiteral("شتاب در پختن، غذا را خام می‌گذارد"),
        QStringLiteral("نمک زندگی، دوستانِ خوب‌اند"),
        QStringLiteral("سفره‌ی ساده با دل شاد/از ضیافت با دل تنگ بهتر است"),
        QStringLiteral("هر که نان ببخشد/دعای خیر می‌گیرد"),
        QStringLiteral("اول خوشامد، بعد سفره"),
        QStringLiteral("باغبانی که صبر کند/میوه‌ی شیرین می‌چیند"),
        QStringLiteral("قدر نان را کسی می‌داند/که روزی گرسنه مانده باشد"),
        QStringLiteral("خنده‌ی مهمان، مزد آشپز است"),
        QStringLiteral("ظرف پاکیزه، نیمی از طعم غذاست"),
        QStringLiteral("نیکی را به هر که کنی/روزی به خودت بازمی‌گردد"),
        QStringLiteral("امروز را خوب بگذران/فردا خودش از راه می‌رسد"),
        QStringLiteral("کاری که نیمه بماند/مثل غذایی است که نیم‌پز بماند"),
        QStringLiteral("دانه دانه، انبار پر می‌شود"),
        QStringLiteral("میز شلوغ، نشان دل‌های گرم است"),
        QStringLiteral("قهوه تلخ است/اما گفت‌وگوی دوستان شیرینش می‌کند"),
        QStringLiteral("هیچ غذایی به خوشمزگی غذای مشترک نیست"),
        QStringLiteral("باران که ببارد/یک کاسه سوپ داغ می‌چسبد"),
        QStringLiteral("بوی نان تازه/صبح را زودتر بیدار می‌کند"),
        QStringLiteral("آهسته بخور تا طعم را بشناسی"),
        QStringLiteral("دوستی مثل آش است؛/هرچه آرام‌تر بجوشد، جاافتاده‌تر می‌شود"),
        QStringLiteral("یک کاسه ماست و یک دل خوش/از صد سفره‌ی رنگین بهتر است"),
        QStringLiteral("هر روز فرصتی است/برای چشیدن طعمی تازه"),
        QStringLiteral("سخن نرم، مثل نان گرم است"),
        QStringLiteral("آنچه امروز می‌کاری/فردا بر سفره‌ات می‌نشیند"),
        QStringLiteral("مهمان را با روی خوش بنشان/نه فقط با سفره‌ی پر"),
        QStringLiteral("گرسنه‌ای را سیر کن/تا دلت سیر شود"),
        QStringLiteral("ادویه‌ی زیاد غذا را نمی‌سازد؛/دقت آشپز می‌سازد"),
        QStringLiteral("کسی که \"نوش جان\" می‌گوید/نیمی از غذا را شیرین کرده است"),
        QStringLiteral("ما 'مهمان‌نوازی' را/از سفره‌ی پدرانمان آموختیم"),
        QStringLiteral("زندگی کوتاه است؛/گاهی اول دسر را بخور"),
        QStringLiteral("آب را که تعارف کنی/دو تشنه سیراب می‌شوند"),
        QStringLiteral("شب‌های زمستان با انار و قصه/بلندتر نمی‌شوند، شیرین‌تر می‌شوند"),
        QStringLiteral("غذایی که با عشق پخته شود/نمک اضافه نمی‌خواهد"),
        QStringLiteral("هر سفره‌ای داستانی دارد"),
        QStringLiteral("غذای گرم را منتظر نگذار"),
        QStringLiteral("دوست واقعی/آخرین لقمه را به تو تعارف می‌کند"),
        QStringLiteral("سیر که شدی، دست از سفره بکش"),
        QStringLiteral("Good food doesn't rush;/neither do good friends."),
        QStringLiteral("A guest's smile is the cook's best reward."),
        QStringLiteral("Today's bread tastes better/when it's shared."),
    };
    // Returns the same object on every call, so a caller may keep the reference, or compare
    // addresses, across calls.
    return sayings;
}

} // namespace SeedSayings
