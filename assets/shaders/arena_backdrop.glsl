#pragma name Wexmoral/TwoD/ArenaBackdrop
#pragma blend opaque
#pragma bounded

uniform vec4 _CenterColor = vec4(0.022, 0.065, 0.082, 1.0);
uniform vec4 _EdgeColor = vec4(0.022, 0.065, 0.082, 1.0);

vec4 Shade() { return mix(_CenterColor, _EdgeColor, smoothstep(0.1, 0.6, length(vShape - 0.5))) * vColor; }
