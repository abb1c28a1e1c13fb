#pragma name Wexmoral/TwoD/PortraitBackdrop
// A picture cropped to cover a phone. As a bridge it also fades into the backdrop under each of its ends.

uniform vec4 _ArtworkUV = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _EdgeFeather = vec4(0.0);
uniform vec4 _LeftTint = vec4(1.0);
uniform vec4 _RightTint = vec4(1.0);

float Feather(float fromEdge, float width) { return width > 0.0 ? smoothstep(0.0, width, fromEdge) : 1.0; }

vec4 Shade() {
    vec4 color = MainTexture(vShape * _ArtworkUV.xy + _ArtworkUV.zw) * mix(_LeftTint, _RightTint, vShape.x) * vColor;
    color.a *= Feather(vShape.x, _EdgeFeather.x) * Feather(1.0 - vShape.x, _EdgeFeather.y);
    return color;
}
