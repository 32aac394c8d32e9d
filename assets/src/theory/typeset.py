#!/usr/bin/python3
# Generator for theory.svg: measures glyphs with harfbuzz so every piece can be placed
# with explicit x/y (librsvg's own tspan flow is not trusted for math).
import json, subprocess, math, functools, sys
from fontTools.ttLib import TTFont
from fontTools.pens.boundsPen import BoundsPen

FONTS = {
    'R': '/usr/share/fonts/truetype/paratype/PTF55F.ttf',
    'I': '/usr/share/fonts/truetype/paratype/PTF56F.ttf',
    'B': '/usr/share/fonts/truetype/paratype/PTF75F.ttf',
    'G': '/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf',
    'GI': '/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf',
}
GREEK_SCALE = 1.08   # Liberation's x-height is lower than PT Serif's
CLASS = {'R': None, 'I': 'i', 'B': 'b', 'G': 'g', 'GI': 'gi'}

_tt = {}
def tt(k):
    if k not in _tt:
        f = TTFont(FONTS[k]); _tt[k] = (f, f.getGlyphSet(), f['head'].unitsPerEm)
    return _tt[k]

@functools.lru_cache(None)
def shape(k, s):
    out = subprocess.run(['hb-shape', '--output-format=json', FONTS[k], s],
                         capture_output=True, text=True, check=True).stdout
    gl = json.loads(out)
    f, gs, upem = tt(k)
    adv = 0; top = -1e9; bot = 1e9; left = 1e9; right = -1e9
    for g in gl:
        if g['g'] == '.notdef':
            sys.exit('missing glyph in %s: %r' % (k, s))
        p = BoundsPen(gs); gs[g['g']].draw(p)
        if p.bounds:
            x0, y0, x1, y1 = p.bounds
            left = min(left, adv + g['dx'] + x0); right = max(right, adv + g['dx'] + x1)
            top = max(top, y1); bot = min(bot, y0)
        adv += g['ax']
    if top < -1e8: top = bot = 0; left = right = 0
    return adv / upem, top / upem, bot / upem, left / upem, right / upem

def fmt(v):
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.')
    return '0' if s == '-0' else s

# ---------------------------------------------------------------- boxes
class Run:
    def __init__(s, text, font='R'):
        s.text, s.font = text, font
    def size(s, sz):
        return sz * GREEK_SCALE if s.font in ('G', 'GI') else sz
    def measure(s, sz):
        fs = s.size(sz)
        adv, top, bot, l, r = shape(s.font, s.text)
        return adv * fs, top * fs, -bot * fs   # width, ink ascent, ink descent
    def emit(s, x, y, sz, out):
        fs = s.size(sz)
        cls = CLASS[s.font]
        attrs = 'x="%s" y="%s"' % (fmt(x), fmt(y))
        if cls: attrs += ' class="%s"' % cls
        if abs(fs - BASE[0]) > 0.01: attrs += ' font-size="%s"' % fmt(fs)
        out.append('<tspan %s>%s</tspan>' % (attrs, s.text.replace('&', '&amp;').replace('<', '&lt;')))
    def say(s): return s.text

BASE = [16.0]   # size of the enclosing <text>, so tspans only state a different one

class Space:
    def __init__(s, em): s.em = em
    def measure(s, sz): return s.em * sz, 0, 0
    def emit(s, x, y, sz, out): pass
    def say(s): return ' ' if s.em >= 0.15 else ''   # thin spaces around dots are not words apart

class HList:
    def __init__(s, *items):
        s.items = []
        def add(it):
            if isinstance(it, (list, tuple)):
                for j in it: add(j)
            elif isinstance(it, str): s.items.append(Run(it))
            else: s.items.append(it)
        add(items)
    def measure(s, sz):
        w = a = d = 0
        for it in s.items:
            iw, ia, idd = it.measure(sz); w += iw; a = max(a, ia); d = max(d, idd)
        return w, a, d
    def emit(s, x, y, sz, out):
        for it in s.items:
            it.emit(x, y, sz, out); x += it.measure(sz)[0]
    def say(s): return ''.join(it.say() for it in s.items)

class Scripts:
    """Base with subscript and/or superscript."""
    def __init__(s, base, sub=None, sup=None, subkern=0.0):
        s.base = base if not isinstance(base, str) else Run(base, 'I')
        s.sub = HList(sub) if sub is not None else None
        s.sup = HList(sup) if sup is not None else None
        s.subkern = subkern
    SC = 0.68
    def parts(s, sz):
        bw, ba, bd = s.base.measure(sz)
        ss = sz * s.SC
        res = []
        if s.sub: res.append((s.sub, bw + s.subkern * sz, 0.24 * sz, ss))
        if s.sup: res.append((s.sup, bw + 0.04 * sz, -0.42 * sz, ss))
        return bw, ba, bd, res
    def measure(s, sz):
        bw, ba, bd, res = s.parts(sz)
        w, a, d = bw, ba, bd
        for box, dx, dy, ss in res:
            ww, aa, dd = box.measure(ss)
            w = max(w, dx + ww + 0.03 * sz); a = max(a, aa - dy); d = max(d, dd + dy)
        return w, a, d
    def say(s):
        return (s.base.say() + ('_{%s}' % s.sub.say() if s.sub else '') +
                ('^{%s}' % s.sup.say() if s.sup else ''))
    def emit(s, x, y, sz, out):
        s.base.emit(x, y, sz, out)
        for box, dx, dy, ss in s.parts(sz)[3]:
            box.emit(x + dx, y + dy, ss, out)

RULES = []   # fraction bars and boxes, drawn as rects after the text
AXIS = 0.3435   # centre of PT Serif's minus sign, em

class Frac:
    def __init__(s, num, den): s.num, s.den = HList(num), HList(den)
    def say(s):
        # On one line: a numerator or denominator of more than one factor in parentheses.
        part = lambda h: h.say() if len(h.items) == 1 else '(%s)' % h.say()
        return '%s/%s' % (part(s.num), part(s.den))
    def geom(s, sz):
        nw, na, nd = s.num.measure(sz); dw, da, dd = s.den.measure(sz)
        w = max(nw, dw) + 0.3 * sz
        gap = 0.16 * sz
        return nw, na, nd, dw, da, dd, w, gap
    def measure(s, sz):
        nw, na, nd, dw, da, dd, w, gap = s.geom(sz)
        ax = AXIS * sz
        return w + 0.16 * sz, ax + 0.5 + gap + nd + na, -ax + 0.5 + gap + da + dd
    def emit(s, x, y, sz, out):
        nw, na, nd, dw, da, dd, w, gap = s.geom(sz)
        x += 0.08 * sz
        bar = round(y - AXIS * sz - 0.5)   # 1 px bar on the pixel grid
        ny = bar - gap - max(nd, 0.0)
        dy = bar + 1 + gap + da
        s.num.emit(x + (w - nw) / 2, ny, sz, out)
        s.den.emit(x + (w - dw) / 2, dy, sz, out)
        RULES.append('<rect x="%s" y="%d" width="%s" height="1"/>' % (fmt(x), bar, fmt(w)))

class Boxed:
    def __init__(s, body, pad=0.35): s.body, s.pad = HList(body), pad
    def say(s): return s.body.say()
    def measure(s, sz):
        w, a, d = s.body.measure(sz); p = s.pad * sz
        return w + 2 * p, a + p, d + p
    def emit(s, x, y, sz, out):
        w, a, d = s.body.measure(sz); p = s.pad * sz
        s.body.emit(x + p, y, sz, out)
        x0 = round(x) + 0.5; y0 = round(y - a - p * 0.8) + 0.5
        x1 = round(x + w + 2 * p) - 0.5; y1 = round(y + d + p * 0.8) - 0.5
        RULES.append('<rect class="box" x="%s" y="%s" width="%s" height="%s"/>' %
                     (fmt(x0), fmt(y0), fmt(x1 - x0), fmt(y1 - y0)))

# ---------------------------------------------------------------- math shorthands
def I(s): return Run(s, 'I')
def R(s): return Run(s, 'R')
A = lambda: Run('α', 'G')
def sp(em): return Space(em)
def op(s): return [sp(0.22), R(s), sp(0.22)]
def dot(): return [sp(0.09), R('·'), sp(0.09)]
def v0(): return Scripts('v', [R('0')])
def v0x(c): return Scripts('v', [R('0'), I(c)])
def vx(c): return Scripts('v', [I(c)])
def tpl(sup=None): return Scripts('t', [R('пл')], [R(sup)] if sup else None)
def sin_a(): return [R('sin'), sp(0.17), A()]
def cos_a(): return [R('cos'), sp(0.17), A()]
comma = lambda: [R(','), sp(0.8)]

# ---------------------------------------------------------------- paragraphs
def words_from(markup):
    """'word word' with *italic* pieces and {key} inline math; '~' binds words."""
    words = []
    for w in markup.split(' '):
        parts = []
        i = 0
        cur = ''
        while i < len(w):
            c = w[i]
            if c == '*':
                j = w.index('*', i + 1)
                if cur: parts.append(R(cur)); cur = ''
                parts.append(I(w[i + 1:j])); i = j + 1; continue
            if c == '{':
                j = w.index('}', i + 1)
                if cur: parts.append(R(cur)); cur = ''
                parts.extend(INLINE[w[i + 1:j]]()); i = j + 1; continue
            if c == '~':
                if cur: parts.append(R(cur)); cur = ''
                parts.append(sp(0.25)); i += 1; continue
            if c == 'α':
                if cur: parts.append(R(cur)); cur = ''
                parts.append(A()); i += 1; continue
            cur += c; i += 1
        if cur: parts.append(R(cur))
        words.append(HList(parts))
    return words

INLINE = {
    'v0': lambda: [v0()],
    'tpl': lambda: [tpl()],
    'y0': lambda: [I('y'), sp(0.2), R('='), sp(0.2), R('0')],
    'sin2a': lambda: [R('sin'), sp(0.17), R('2'), A(), sp(0.22), R('='), sp(0.22), R('2'), dot(), R('sin'), sp(0.17), A(), dot(), R('cos'), sp(0.17), A()],
}

def paragraph(markup, x, y, width, sz, lead, out, justify=True, indent=0.0):
    BASE[0] = sz
    # Small optimal line breaker: words may break at '|' with a hyphen; loose lines,
    # hyphens and hyphens on consecutive lines cost extra.
    spw = shape('R', ' ')[0] * sz
    atoms = []
    for t in markup.split(' '):
        subs = t.split('~')   # '~' is a space that stretches but never breaks
        for m, sub in enumerate(subs):
            parts = sub.split('|')
            for k, ptx in enumerate(parts):
                kind = 'hyph' if k < len(parts) - 1 else ('nbsp' if m < len(subs) - 1 else 'space')
                atoms.append((ptx, kind))
    n = len(atoms)
    mk = functools.lru_cache(None)(lambda t: words_from(t)[0])
    def line(i, j):   # atoms i..j-1
        words = ['']
        for k in range(i, j):
            words[-1] += atoms[k][0]
            if atoms[k][1] in ('space', 'nbsp') and k < j - 1: words.append('')
        hy = atoms[j - 1][1] == 'hyph'
        if hy: words[-1] += '-'
        ws = [mk(w) for w in words]
        return ws, sum(w.measure(sz)[0] for w in ws) + spw * (len(ws) - 1), hy
    INF = float('inf')
    best = {(0, False): (0.0, None)}
    for i in range(n):
        for hprev in (False, True):
            if (i, hprev) not in best: continue
            c0 = best[(i, hprev)][0]
            for j in range(i + 1, n + 1):
                if j < n and atoms[j - 1][1] == 'nbsp': continue
                ws, lw, hy = line(i, j)
                avail = width - (indent if i == 0 else 0)
                if lw > avail: break
                last = j == n
                if last: cost = 0.0
                else:
                    gaps = max(1, len(ws) - 1)
                    stretch = (avail - lw) / gaps / spw
                    cost = (1 + 100 * stretch ** 2) ** 2
                    if hy: cost += 10000 + (200000 if hprev else 0)
                c = c0 + cost
                key = (j, hy)
                if key not in best or c < best[key][0]:
                    best[key] = (c, (i, hprev))
    end = min((k for k in best if k[0] == n), key=lambda k: best[k][0])
    breaks = []
    k = end
    while best[k][1] is not None:
        breaks.append((best[k][1][0], k[0])); k = best[k][1]
    lines = []
    for i, j in reversed(breaks):
        ws, lw, hy = line(i, j)
        lines.append((ws, lw))
    for li, (ws, lw) in enumerate(lines):
        x0 = x + (indent if li == 0 else 0)
        avail = width - (indent if li == 0 else 0)
        last = li == len(lines) - 1
        gap = spw
        if justify and not last and len(ws) > 1:
            gap = spw + (avail - lw) / (len(ws) - 1)
        parts = []
        xx = x0
        for w in ws:
            w.emit(xx, y, sz, parts); xx += w.measure(sz)[0] + gap
        out.append(text_el(parts, sz))
        y += lead
    return y - lead, [round((avail - lw) / max(1, len(ws) - 1), 1) for ws, lw in lines[:-1]]

def say(items):
    """A paragraph's markup or placed items as one line of text: subscripts as _{..},
    superscripts as ^{..}, fractions on one line."""
    if isinstance(items, str):
        h = HList(words_from(items.replace('|', '').replace('~', ' ')))
        h.items = [it for w in h.items for it in (w, Run(' '))][:-1]
    else:
        h = HList(items)
    return ' '.join(h.say().split())

def text_el(parts, sz):
    return '<text font-size="%s">%s</text>' % (fmt(sz), ''.join(parts))

def place(items, x, y, sz, out, anchor='start'):
    BASE[0] = sz
    h = HList(items)
    w = h.measure(sz)[0]
    if anchor == 'middle': x -= w / 2
    if anchor == 'end': x -= w
    parts = []
    h.emit(x, y, sz, parts)
    out.append(text_el(parts, sz))
    return x, x + w
