#!/usr/bin/python3
import math, sys
sys.path.insert(0, __import__('os').path.dirname(__file__))
from typeset import *

W, H = 784, 608
M = 28                    # outer margin
ROW0 = 290
BODY, MATH, HEAD, LAB = 16.0, 18.0, 21.0, 18.0
BASE[0] = BODY
out = []                  # text elements
lines = []                # the page as text, one line a line, in reading order
fig = []                  # figure drawing

def section(c): out.append('\n<!-- %s -->' % c)

# ---------------------------------------------------------------- heading
section('heading')
hw = shape('B', 'Движение тела, брошенного под углом к горизонту')[0] * HEAD
out.append('<text x="%s" y="40" class="b" font-size="%s">Движение тела, брошенного под углом к горизонту</text>'
           % (fmt(W / 2 - hw / 2), fmt(HEAD)))
lines.append('Движение тела, брошенного под углом к горизонту')

# ---------------------------------------------------------------- left column
COLA_W = 360
section('what the motion is made of')
TOP = 74
INTRO = (
    'Сна|ряд вы|ле|та|ет из точ|ки~*O* со ско|ро|стью~{v0}, на|прав|лен|ной под уг|лом~α к~го|ри|зон|ту. '
    'Со|про|тив|ле|ние воз|ду|ха не учи|ты|ва|ем. Тог|да дви|же|ние сна|ря|да скла|ды|ва|ет|ся из двух дви|же|ний: '
    'рав|но|мер|но|го по го|ри|зон|та|ли (вдоль оси~*x*) и~равно|уско|рен|но|го по вер|ти|ка|ли (вдоль оси~*y*) '
    'с~уско|ре|ни|ем сво|бод|но|го па|де|ния~*g*, на|прав|лен|ным вниз. На ри|сун|ке *A*~— выс|шая точ|ка '
    'тра|ек|то|рии, *B*~— точ|ка па|де|ния.')
y, slack = paragraph(INTRO, M, TOP, COLA_W, BODY, 21, out, indent=18)
# Read a sentence a line.
lines.extend(t + '.' for t in say(INTRO).rstrip('.').split('. '))
print('intro ends', y, 'slack', slack)

# ---------------------------------------------------------------- derivation: labels on the left, equations on one tab
LX = M
EX = M + 322
y = ROW0
section('initial velocity')
label = 'Проекции начальной скорости:'
eq = [v0x('x'), op('='), v0(), dot(), cos_a(), comma(), v0x('y'), op('='), v0(), dot(), sin_a(), R('.')]
paragraph(label, LX, y, 340, BODY, 21, out, justify=False)
place(eq, EX, y, MATH, out)
lines.append('%s %s' % (say(label), say(eq)))

y += 32
section('velocity at time t')
label = 'Проекции скорости в момент времени *t*:'
eq = [vx('x'), op('='), v0(), dot(), cos_a(), comma(), vx('y'), op('='), v0(), dot(), sin_a(),
      op('−'), I('g'), dot(), I('t'), R('.')]
paragraph(label, LX, y, 340, BODY, 21, out, justify=False)
place(eq, EX, y, MATH, out)
lines.append('%s %s' % (say(label), say(eq)))

y += 32
section('range through the time of flight')
label = 'Дальность полёта:'
eq = [I('L'), op('='), v0(), dot(), cos_a(), dot(), tpl(), R(',')]
tail = 'где {tpl} — полное время полёта.'
paragraph(label, LX, y, 300, BODY, 21, out, justify=False)
_, e = place(eq, EX, y, MATH, out)
paragraph(tail, e + 10, y, 300, BODY, 21, out, justify=False)
place([R('(1)')], W - M, y, BODY, out, anchor='end')
lines.append('%s %s %s (1)' % (say(label), say(eq), say(tail)))

y += 46
section('height at time t')
label = 'Координата *y* в момент *t*:'
eq = [I('y'), op('='), v0(), dot(), sin_a(), dot(), I('t'), op('−'),
      Frac([I('g'), dot(), Scripts('t', None, [R('2')])], [R('2')]), R('.')]
paragraph(label, LX, y, 300, BODY, 21, out, justify=False)
place(eq, EX, y, MATH, out)
lines.append('%s %s' % (say(label), say(eq)))

y += 50
section('landing')
label = 'В момент падения {y0}:'
eq = [R('0'), op('='), v0(), dot(), sin_a(), dot(), tpl(), op('−'),
      Frac([I('g'), dot(), tpl('2')], [R('2')]), op('='),
      tpl(), dot(), R('('), v0(), dot(), sin_a(), op('−'), Frac([I('g'), dot(), tpl()], [R('2')]), R(').')]
paragraph(label, LX, y, 300, BODY, 21, out, justify=False)
place(eq, EX, y, MATH, out)
lines.append('%s %s' % (say(label), say(eq)))

y += 50
section('time of flight')
label = 'Отсюда'
eq1 = [tpl(), op('='), R('0')]
mid = [R('(момент вылета) или')]
eq2 = [tpl(), op('='), Frac([R('2'), dot(), v0(), dot(), sin_a()], [I('g')]), R('.')]
paragraph(label, LX, y, 300, BODY, 21, out, justify=False)
_, e = place(eq1, EX, y, MATH, out)
_, e = place(mid, e + 8, y, BODY, out)
place(eq2, e + 8, y, MATH, out)
lines.append('%s %s %s %s' % (say(label), say(eq1), say(mid), say(eq2)))

y += 60
section('range')
label = 'Подставив в (1) и учитывая, что {sin2a}, получим дальность полёта:'
eq = [I('L'), op('='), v0(), dot(), cos_a(), dot(), Frac([R('2'), dot(), v0(), dot(), sin_a()], [I('g')]),
      op('='), Boxed([Frac([Scripts('v', [R('0')], [R('2')]), dot(), R('sin'), sp(0.17), R('2'), A()], [I('g')])])]
paragraph(label, LX, y - 18, 250, BODY, 18, out, justify=False)
place(eq, EX, y, MATH, out)
lines.append('%s %s.' % (say(label), say(eq)))
print('last baseline', y)

# ---------------------------------------------------------------- figure
Ox, Oy, Lp, hp = 462, 230, 260, 100
Ax, Ay, Bx = Ox + Lp / 2, Oy - hp, Ox + Lp
alpha = math.atan2(4 * hp, Lp)          # tangent of the parabola at O
V = 118                                  # drawn length of v0
Tx, Ty = Ox + V * math.cos(alpha), Oy - V * math.sin(alpha)
Tx, Ty = math.floor(Tx) + 0.5, math.floor(Ty) + 0.5   # the dashed projections fall on whole pixels
print('alpha deg', math.degrees(alpha), 'tip', Tx, Ty)

def arrow(x1, y1, x2, y2, w, hl, hw, cls='vec'):
    d = math.hypot(x2 - x1, y2 - y1); ux, uy = (x2 - x1) / d, (y2 - y1) / d
    bx, by = x2 - ux * hl, y2 - uy * hl
    fig.append('<path class="%s" d="M%s %sL%s %s"/>' % (cls, fmt(x1), fmt(y1), fmt(bx + ux * 1.5), fmt(by + uy * 1.5)))
    fig.append('<path d="M%s %sL%s %sL%s %sL%s %sz"/>' % (
        fmt(x2), fmt(y2), fmt(bx - uy * hw), fmt(by + ux * hw),
        fmt(bx + ux * hl * 0.22), fmt(by + uy * hl * 0.22), fmt(bx + uy * hw), fmt(by - ux * hw)))

fig.append('<!-- axes -->')
arrow(Ox - 12, Oy + 0.5, W - M + 2, Oy + 0.5, 1, 10, 3.5, 'axis')
arrow(Ox + 0.5, Oy + 12, Ox + 0.5, 60, 1, 10, 3.5, 'axis')
fig.append('<!-- projections of v0 onto the axes -->')
fig.append('<path class="dash" d="M%s %sV%s M%s %sH%s"/>' % (fmt(Tx), fmt(Ty + 3), fmt(Oy), fmt(Tx - 3), fmt(Ty), fmt(Ox)))
fig.append('<!-- the top point A and its height -->')
fig.append('<path class="dash" d="M%s %sV%s"/>' % (fmt(Ax + 0.5), fmt(Ay), fmt(Oy)))
fig.append('<!-- trajectory: a quadratic Bezier with the control point at twice the height is an exact parabola -->')
fig.append('<path class="traj" d="M%s %sQ%s %s %s %s"/>' % (fmt(Ox), fmt(Oy), fmt(Ax), fmt(Oy - 2 * hp), fmt(Bx), fmt(Oy)))
fig.append('<!-- angle alpha -->')
r = 26
fig.append('<path class="thin" d="M%s %sA%d %d 0 0 0 %s %s"/>' % (fmt(Ox + r), fmt(Oy), r, r, fmt(Ox + r * math.cos(alpha)), fmt(Oy - r * math.sin(alpha))))
fig.append('<!-- v0 and its components -->')
arrow(Ox, Oy, Tx, Ty, 2, 12, 4)
arrow(Ox, Oy, Tx, Oy, 2, 12, 4)
arrow(Ox, Oy, Ox, Ty, 2, 12, 4)
for px, py in ((Ax, Ay), (Bx, Oy)):
    fig.append('<circle cx="%s" cy="%s" r="2.6"/>' % (fmt(px), fmt(py)))
fig.append('<!-- range L as a dimension under the axis -->')
DY = Oy + 24
fig.append('<path class="thin" d="M%s %sV%s M%s %sV%s"/>' % (fmt(Ox + 0.5), fmt(Oy + 4), fmt(DY + 5), fmt(Bx + 0.5), fmt(Oy + 4), fmt(DY + 5)))
lw = shape('I', 'L')[0] * LAB
mid = (Ox + Bx) / 2
arrow(mid - lw, DY + 0.5, Ox + 0.5, DY + 0.5, 1, 9, 3, 'thin')
arrow(mid + lw, DY + 0.5, Bx + 0.5, DY + 0.5, 1, 9, 3, 'thin')
place([I('L')], mid, DY + 6, LAB, fig, anchor='middle')
fig.append('<!-- letters -->')
place([I('O')], Ox - 6, Oy + 19, LAB, fig, anchor='end')
place([I('x')], W - M, Oy + 19, LAB, fig, anchor='end')
place([I('y')], Ox - 8, 72, LAB, fig, anchor='end')
place([I('A')], Ax, Ay - 9, LAB, fig, anchor='middle')
place([I('B')], Bx + 5, Oy - 7, LAB, fig)
place([I('h')], Ax + 7, (Ay + Oy) / 2 + 6, LAB, fig)
place([A()], Ox + 36 * math.cos(alpha / 2) - 2, Oy - 36 * math.sin(alpha / 2) + 6, LAB, fig)
place([v0x('x')], Tx + 4, Oy - 7, LAB, fig)
place([v0x('y')], Ox - 7, Ty + 12, LAB, fig, anchor='end')
x0, x1 = place([v0()], Tx + 8, Ty + 2, LAB, fig)
# vector arrow over the letter
vw = shape('I', 'v')[0] * LAB
arrow(Tx + 9, Ty - 14.5, Tx + 8 + vw + 3, Ty - 14.5, 1, 5, 2, 'thin')

svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
       '<!-- Theory page for the "Немного теории" dialog. Every piece of text has explicit x/y:',
       '     librsvg drops spaces between tspans and cannot stack fractions by itself. -->',
       '<style>',
       'text { font-family: "PT Serif"; fill: #000; }',
       '.i { font-style: italic; }',
       '.b { font-weight: bold; }',
       '.g { font-family: "Liberation Serif"; }',
       '.gi { font-family: "Liberation Serif"; font-style: italic; }',
       '.box { fill: none; stroke: #000; stroke-width: 1; }',
       'path { fill: #000; }',
       '.axis, .vec, .thin, .dash, .traj { fill: none; stroke: #000; }',
       '.axis { stroke-width: 1; }',
       '.vec { stroke-width: 2; }',
       '.thin { stroke-width: 1; }',
       '.dash { stroke-width: 1; stroke-dasharray: 4 3; }',
       '.traj { stroke-width: 1.6; }',
       '</style>',
       '<rect width="%d" height="%d" fill="#fff"/>' % (W, H)]
svg += out
svg.append('\n<!-- fraction bars and the frame of the answer -->')
svg += RULES
svg.append('\n<!-- figure -->')
svg += fig
svg.append('</svg>')
open(sys.argv[1], 'w').write('\n'.join(svg) + '\n')

# The same page as text for screen readers, one line a line, declared with the windows.
if len(sys.argv) > 2:
    quoted = ['"%s' % l.replace('\\', '\\\\').replace('"', '\\"') for l in lines]
    body = '    ' + '\\n"\n    '.join(quoted) + '"'
    open(sys.argv[2], 'w').write(
        '#pragma once\n'
        '// Generated by assets/src/theory/page.py with theory.svg: the theory page\n'
        '// as text, a line for each line a reader reads. _{..} is a subscript,\n'
        '// ^{..} a superscript.\n\n'
        'namespace forms {\n\n'
        'inline constexpr const char* TheoryText =\n' + body + ';\n\n'
        '}  // namespace forms\n')
