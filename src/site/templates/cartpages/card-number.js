// Whether a text holds what reads as a card number, by the order scripts'
// own rule (posted-cards.php): digit groups (full-width digits read as
// digits) parted by any run of spaces of any kind, dashes, dots, slashes,
// underscores, commas, plus signs or brackets, 14 to 19 digits of an
// issuer's prefix at a length that issuer gives cards, passing Luhn's
// check. A run led by "+" or "00" is a phone number, a run joined to a
// letter part of a code, and a group of four digits or more just before
// a card's first group makes it the inside of a longer number.
var cardIssuers = "@@issuers:js@@";
var cardLengthsKnown = {};
function cardNumberIn(text) {
  var folded = String(text)
    .replace(/[\uFF10-\uFF19]/g, function (digit) { return String.fromCharCode(digit.charCodeAt(0) - 0xFF10 + 48); })
    .replace(/\uFF0B/g, "+")
    .replace(/[\t\n\v\f\r ,\-.\/_()\[\]{}\u0085\u00A0\u00B7\u1680\u2000-\u200B\u2010-\u2015\u2022\u2024\u2027-\u2029\u202F\u2044\u205F\u2060\u2212\u2215\u3000\u3001\u30FB\uFE58\uFE63\uFEFF\uFF08\uFF09\uFF0C-\uFF0F\uFF3B\uFF3D\uFF3F\uFF5B\uFF5D\uFF65]/g, " ");
  var runs = /[0-9](?:[ +]*[0-9]){13,}/g;
  var kept = 0;
  var found;
  while ((found = runs.exec(folded)) !== null) {
    var before = found.index;
    while (before > kept && folded.charAt(before - 1) == " ") before--;
    var led = before > kept ? folded.charAt(before - 1) : "";
    var after = folded.charAt(found.index + found[0].length);
    kept = found.index + found[0].length;
    if (led == "+" || found[0].slice(0, 2) == "00" || /[A-Za-z]/.test(after)) continue;
    if (before == found.index && /[A-Za-z]/.test(led)) continue;
    if (cardRunHolds(found[0])) return true;
  }
  return false;
}
// Whether a run of digit groups holds a card number: one may begin at a
// group of four digits or more that opens the run or follows a group of at
// most three.
function cardRunHolds(run) {
  var groups = run.match(/[0-9]+/g);
  for (var at = 0; at < groups.length; at++) {
    if (groups[at].length < 4 || groups[at].length > 19 || (at > 0 && groups[at - 1].length > 3)) continue;
    var lengths = cardLengths(groups[at].slice(0, 4));
    for (var number = "", next = at; next < groups.length && number.length + groups[next].length <= 19; next++) {
      number += groups[next];
      if (lengths[number.length] && cardChecked(number)) return true;
    }
  }
  return false;
}
// The lengths the issuers give cards whose number begins with these four
// digits (lengths[16] is true for sixteen digits).
function cardLengths(first) {
  if (cardLengthsKnown.hasOwnProperty(first)) return cardLengthsKnown[first];
  var lengths = {};
  var entries = cardIssuers.split(" ");
  for (var e = 0; e < entries.length; e++) {
    var parts = entries[e].split(":");
    var prefixes = parts[0].split(",");
    for (var p = 0; p < prefixes.length; p++) {
      var ends = (prefixes[p] + "-" + prefixes[p]).split("-");
      var prefix = Number(first.slice(0, ends[0].length));
      if (prefix < Number(ends[0]) || prefix > Number(ends[1])) continue;
      var spans = parts[1].split(",");
      for (var s = 0; s < spans.length; s++) {
        var range = (spans[s] + "-" + spans[s]).split("-");
        for (var length = Number(range[0]); length <= Number(range[1]); length++) lengths[length] = true;
      }
    }
  }
  cardLengthsKnown[first] = lengths;
  return lengths;
}
// Whether the digits pass the check every card number passes (Luhn's).
function cardChecked(digits) {
  var sum = 0;
  for (var at = digits.length - 1, doubled = false; at >= 0; at--, doubled = !doubled) {
    var digit = (digits.charCodeAt(at) - 48) * (doubled ? 2 : 1);
    sum += digit > 9 ? digit - 9 : digit;
  }
  return sum % 10 == 0;
}
