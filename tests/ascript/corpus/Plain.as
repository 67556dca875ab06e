/* A class without a package; members without visibility words. */
import flash.geom.Point;
class Plain extends Object
{
    var origin = new Point(0, 0);
    var count:int;
    var ratio = 0.75;
    function Plain() {
        count = 0;
    }
    function step(dx:Number, dy:Number):Point {
        origin.x += dx;
        origin.y -= -dy;
        count++;
        return origin;
    }
    function table() {
        var rows = [[1, 2], [3, 4]];
        var sum = 0;
        for (var r = 0; r < rows.length; r++) {
            for (var c = 0; c < rows[r].length; c++) {
                sum = sum + rows[r][c] * ratio;
            }
        }
        return sum;
    }
}
