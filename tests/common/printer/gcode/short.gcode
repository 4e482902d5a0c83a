;FLAVOR:Marlin
;layer_count: 3
M140 S60
M104 S210
G28 ; home all axes
G90
M82
G92 E0
G1 Z0.3 F420 ; first layer
;layer:0
;TYPE:WALL-OUTER
G1 X10 Y10 F3000
G1 X20 Y10 E1.5 ; a wall whose comment is long enough to push the whole raw line past 79 bytes
g1 x30 y10 e2.0
;G1 Z5 was the old travel height
G1 X30 Y20 E2.5
;TYPE:WALL-OUTER
M106 S128
;layer:1
G92 E0
G1 Z0.6 F420
G1 X10 Y20 E0.8
G91
G1 X1
G90
M18
;layer:2
M104 S0
M140 S0
G1 X10 Y10 E1.2 ;TYPE:FILL
;end gcode
M107
M84
