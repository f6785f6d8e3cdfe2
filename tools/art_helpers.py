"""Small helpers the art and layout scripts share: a blank RGBA canvas, soft-edged painting of a
shape over it, and finding a named object in a template tree."""


def blank(w, h):
    return [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]


def paint(px, inside, colour, ss=3):
    """Blends colour over every pixel inside, with ss x ss supersampling for soft edges."""
    h, w = len(px), len(px[0])
    for y in range(h):
        for x in range(w):
            hits = sum(inside(x + (i + 0.5) / ss, y + (j + 0.5) / ss) for i in range(ss) for j in range(ss))
            if not hits:
                continue
            a = colour[3] / 255.0 * hits / (ss * ss)
            r, g, b, da = px[y][x]
            da /= 255.0
            oa = a + da * (1 - a)
            mix = [(cs * a + cd * da * (1 - a)) / oa for cs, cd in zip(colour[:3], (r, g, b))]
            px[y][x] = tuple(round(v) for v in mix) + (round(oa * 255),)


def find(tree, name):
    """The first object named name in a template tree (depth first), or None."""
    if tree.get("name") == name:
        return tree
    for c in tree.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None
