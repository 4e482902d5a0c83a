# The print files of the soak: a short one whose layers change the nozzle
# temperature and the fan, and a long one of many plain layers. Both name
# their temperatures in the head, as a slicer's file does.
def job_text(rng, kind):
    layers = rng.randint(*kind['layers'])
    moves = kind['moves']
    nozzle = rng.choice((200, 205, 210, 215))
    bed = rng.choice((0, 50, 60))
    out = [';soak job: %s, %d layers' % (kind['name'], layers),
           'M140 S%d' % bed, 'M104 S%d' % nozzle,
           ';layer_count: %d' % layers,
           'G21', 'G90', 'M82', 'G28', 'G92 E0']
    e = 0.0
    for layer in range(layers):
        out.append(';layer:%d' % layer)
        if kind['changes'] and layer > 0:
            out.append('M104 S%d' % (nozzle + rng.choice((-5, 0, 5))))
            out.append('M106 S%d' % rng.choice((0, 128, 255)))
        out.append('G1 Z%.2f F600' % (0.3 * (layer + 1)))
        for i in range(moves):
            e += 0.05
            x = 60 + (i * 37 + layer * 11) % 120
            y = 60 + (i * 53 + layer * 7) % 120
            out.append('G1 X%d Y%d E%.3f F6000' % (x, y, e))
    out.append('M104 S0')
    out.append('M140 S0')
    out.append('G1 Z%.2f F600' % (0.3 * layers + 10))
    return '\n'.join(out) + '\n'


# The plain job that follows every scenario: two short layers, no changes.
PLAIN = {'name': 'plain', 'weight': 0, 'layers': (2, 2), 'moves': 8, 'changes': False}
