// Spreads the pairs of the map data over numbered lines. Lines keep whole
// pairs, so splitting between pairs never changes the drawing. A unit is the
// text of one pair, or of several pairs that must stay on one line.

export const MAX_TEXT_CHARS = 242;
export const MAX_PAIRS_PER_LINE = 30;  // 60 items

function textOf(pairs) { return ' ' + pairs.join(','); }

function widthOf(pairs) { return textOf(pairs).length; }

function pairsIn(unit) { return unit.split(',').length / 2; }

// Fills lines up to a width; returns the lines as arrays of pairs.
function fillGreedy(pairs, maxWidth) {
  const lines = [];
  let line = [];
  let width = 0, count = 0;
  for (const p of pairs) {
    const add = 1 + p.length;  // the leading blank or the comma before it
    if (line.length && (width + add > maxWidth || count + pairsIn(p) > MAX_PAIRS_PER_LINE)) {
      lines.push(line);
      line = [];
      width = count = 0;
    }
    width += add;
    count += pairsIn(p);
    line.push(p);
  }
  if (line.length) lines.push(line);
  return lines;
}

// Exactly lineCount lines, as even in width as the greedy fill allows.
export function spreadOverLines(pairs, lineCount) {
  if (pairs.length < lineCount) {
    throw new Error(`${pairs.length} pairs cannot fill ${lineCount} lines`);
  }
  let lo = Math.max(...pairs.map((p) => p.length + 1)), hi = MAX_TEXT_CHARS;
  if (fillGreedy(pairs, hi).length > lineCount) {
    throw new Error(`${pairs.length} pairs do not fit ${lineCount} lines`);
  }
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (fillGreedy(pairs, mid).length <= lineCount)
      hi = mid;
    else
      lo = mid + 1;
  }
  const lines = fillGreedy(pairs, lo);
  while (lines.length < lineCount) {
    // Split the widest line between pairs until the count is reached.
    let widest = 0;
    lines.forEach((l, i) => {
      if (l.length > 1 && (lines[widest].length < 2 || widthOf(l) > widthOf(lines[widest]))) {
        widest = i;
      }
    });
    const l = lines[widest];
    const half = Math.ceil(l.length / 2);
    lines.splice(widest, 1, l.slice(0, half), l.slice(half));
  }
  return lines;
}

// blocks: [{line, pairs}] in order, each starting at its own line number;
// lastLine is the number of the data's last line.
export function layOut(blocks, lastLine) {
  const out = [];
  blocks.forEach((block, i) => {
    const nextLine = i + 1 < blocks.length ? blocks[i + 1].line : lastLine + 1;
    const lines = spreadOverLines(block.pairs, nextLine - block.line);
    lines.forEach((pairs, k) => {
      const text = textOf(pairs);
      if (text.length > MAX_TEXT_CHARS ||
          pairs.reduce((n, u) => n + pairsIn(u), 0) > MAX_PAIRS_PER_LINE) {
        throw new Error(`line ${block.line + k} too long`);
      }
      out.push({number: block.line + k, text});
    });
  });
  return out;
}
